// Taps the Left and Right arrows in turn through XTest and prints when each press and release
// went out (CLOCK_MONOTONIC nanoseconds), for bench/play/play.sh:
//   inject COUNT HOLD_MS   ->   lines "press VK NS" and "release VK NS" on stdout
// libXtst is opened at run time, so only the X11 headers are needed to build this.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

namespace {

using TFakeKey = int (*)(Display*, unsigned int, int, unsigned long);

long long Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

void SleepNs(long long ns) {
  timespec t{ns / 1000000000LL, ns % 1000000000LL};
  while (nanosleep(&t, &t) != 0) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: inject COUNT HOLD_MS\n");
    return 2;
  }
  const int count = std::atoi(argv[1]);
  const double holdMs = std::atof(argv[2]);
  void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
  auto fake = xtst ? reinterpret_cast<TFakeKey>(dlsym(xtst, "XTestFakeKeyEvent")) : nullptr;
  Display* d = XOpenDisplay(nullptr);
  if (!fake || !d) {
    std::fprintf(stderr, "inject: no %s\n", fake ? "display" : "libXtst.so.6");
    return 1;
  }
  std::mt19937 random(7);
  std::uniform_int_distribution<int> gapMs(40, 100);  // presses fall anywhere in a frame
  const struct {
    KeySym sym;
    int vk;
  } keys[] = {{XK_Left, 37}, {XK_Right, 39}};
  for (int i = 0; i < count; ++i) {
    const auto& k = keys[i % 2];
    const unsigned code = XKeysymToKeycode(d, k.sym);
    std::printf("press %d %lld\n", k.vk, Now());
    fake(d, code, True, 0);
    XFlush(d);
    SleepNs((long long)(holdMs * 1e6));
    std::printf("release %d %lld\n", k.vk, Now());
    fake(d, code, False, 0);
    XFlush(d);
    SleepNs(gapMs(random) * 1000000LL);
  }
  XCloseDisplay(d);
  return 0;
}
