// Skinned rich edit, read-only: shows rich text (RTF or plain lines) wrapped to its width, in
// its own colours, scrolled by the wheel and by the scroll bar tied to it; prints to PDF.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/SkinControl.h"
#include "rtl/Classes.h"

class TbsSkinScrollBar;

class TbsSkinRichEdit : public TbsSkinControl {
 public:
  explicit TbsSkinRichEdit(TComponent* owner = nullptr);

  bool ReadOnly = true;
  TColor Color = 0x80000005u;  // background; the window colour

  // The edit's lines, as the class library's Lines property offers them.
  class TLines {
   public:
    explicit TLines(TbsSkinRichEdit& edit) : edit_(edit) {}
    // Appends one paragraph of plain text in the edit's font (CR LF inside makes several).
    void Add(const std::string& line);
    void Clear();
    // Replaces the content by the stream's bytes from its position: RTF when they begin with
    // "{\rtf", plain text otherwise.
    void LoadFromStream(rtl::TMemoryStream& stream);
    int32_t Count() const;
    // The text of paragraph I; the list-index error outside.
    std::string operator[](int32_t i) const;

   private:
    TbsSkinRichEdit& edit_;
  };
  TLines Lines{*this};

  // Alignment of the paragraphs added from now on.
  TAlignment ParagraphAlignment() const { return align_; }
  void SetParagraphAlignment(TAlignment a) { align_ = a; }
  void Clear();

  const TRichDocument& Document() const { return doc_; }
  // The style plain text takes: the edit's font.
  TRichStyle BaseStyle() const;

  // Ties a vertical scroll bar to the edit (nullptr unties it).
  void SetScrollBar(TbsSkinScrollBar* bar);
  int32_t ScrollY() const { return scrollY_; }
  // Scrolls so the line at Y (or the last one above it) is the top line, no further down than
  // the first top line from which the rest of the text fits in the view.
  void SetScrollY(int32_t y);
  // Height of the laid-out text in pixels.
  int32_t ContentHeight();
  int32_t ViewHeight() const { return std::max(Height - 2 * Padding, 0); }
  // The width the text wraps to: the view less the inner margin on both sides.
  int32_t TextWidth() const { return std::max(Width - 2 * Padding - 2 * Margin, 1); }

  // Lays the content out on pages and hands them to the chosen print destination.
  void Print(const std::string& title);

  void Look(TLookKey& key) const override;
  void Paint(TBitmap32& surface, TPoint origin) override;
  void MouseWheel(int32_t delta) override;

  static constexpr int32_t Padding = 3;
  // Space between the text and the view's left and right sides.
  static constexpr int32_t Margin = 6;

 private:
  void ContentChanged();
  void EnsureLayout();
  void UpdateScrollBar();
  // The scroll step of one line: a line in the edit's own font.
  int32_t LineStep() const;
  // Scroll positions are the tops of the laid-out lines, so no line is cut at the top.
  // The first line whose top is at or below Y (the line count when none is).
  size_t FirstLineAt(int32_t y) const;
  int32_t MaxScroll();
  // The scroll stop at or above Y, and the one at or below it; both within 0 to MaxScroll.
  int32_t StopAtOrAbove(int32_t y);
  int32_t StopAtOrBelow(int32_t y);
  TbsSkinScrollBar* Bar() const;

  TRichDocument doc_;
  TAlignment align_ = TAlignment::taLeftJustify;
  std::vector<TRichLine> lines_;
  bool layoutValid_ = false;
  uint64_t contentSerial_ = 0;  // counts changes of the text, for the look key
  int32_t layoutWidth_ = -1;
  int32_t scrollY_ = 0;
  TbsSkinScrollBar* bar_ = nullptr;
  std::shared_ptr<const bool> barAlive_;
};

// Screen metrics of rich text: our font engine at the style's size, Arial's stand-in.
class TScreenRichMeasure : public TRichMeasure {
 public:
  static TFont FontOf(const TRichStyle& s);
  double Width(const TRichStyle& style, const std::string& text) override;
  double LineHeight(const TRichStyle& style) override;
  double Ascent(const TRichStyle& style) override;
};
