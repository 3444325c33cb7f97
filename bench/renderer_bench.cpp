// The renderer's cost per frame: the first paint of the title screen, the
// change from it to the Personal Information screen, a one-cell change and
// an unchanged frame.
#include <benchmark/benchmark.h>

#include "forms/application.h"
#include "screens/screen_asker.h"
#include "forms/pages.h"
#include "model/console.h"
#include "terminal/renderer.h"

namespace {

// Measures how long the renderer takes to turn a screen into terminal bytes, and how many bytes
// each frame holds. The two screens are drawn once by the real page code on a device that throws
// at the first wait for a key, then cached and handed to a renderer that remembers its last frame.
// Each benchmark therefore sets that memory up before its loop, sums the frame sizes inside it and
// reports the mean after it.
struct ScreenDrawn {};

// Lets a screen draw itself, then stops it at its first wait for a key.
class FirstWait : public model::Device {
 public:
  model::KeyText pollKey() override { return {}; }
  void waitForKey(const model::Screen&) override { throw ScreenDrawn{}; }
  void tone(int, double) override {}
};

template <class Draw>
model::Screen drawn(Draw draw) {
  FirstWait device;
  model::Console console(device);
  try {
    draw(console);
  } catch (const ScreenDrawn&) {
  }
  // A page that returns without waiting for a key ends up here too, with whatever it drew.
  return static_cast<const model::Screen&>(console);  // the drawn screen alone
}

const model::Screen& titleScreen() {
  static const model::Screen screen = drawn([](model::Console& console) {
    forms::Application unused;  // the title page asks nothing
    screens::runPage(console, forms::titlePage, unused);
  });
  return screen;
}

const model::Screen& personalScreen() {
  static const model::Screen screen = drawn([](model::Console& console) {
    forms::Application application;
    screens::runPage(console, forms::personalPage, application);
  });
  return screen;
}

// Call it after the loop, when the iteration count is final: 5000 bytes over 1000 iterations give
// 5 bytes/frame.
void reportBytes(benchmark::State& state, std::size_t bytes) {
  state.counters["bytes/frame"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void FirstPaintOfTitleScreen(benchmark::State& state) {
  terminal::Renderer renderer;
  std::size_t bytes = 0;
  for (auto _ : state) {
    renderer.invalidate();
    const std::string frame = renderer.frame(titleScreen());
    bytes += frame.size();
    benchmark::DoNotOptimize(frame.data());
  }
  reportBytes(state, bytes);
}

void TitleToPersonalScreen(benchmark::State& state) {
  terminal::Renderer renderer;
  // The title is framed untimed, so the first timed frame is already a change; the frames then
  // alternate, and the mean covers both directions.
  renderer.frame(titleScreen());
  std::size_t bytes = 0;
  bool personal = true;
  for (auto _ : state) {
    const std::string frame = renderer.frame(personal ? personalScreen() : titleScreen());
    personal = !personal;
    bytes += frame.size();
    benchmark::DoNotOptimize(frame.data());
  }
  reportBytes(state, bytes);
}

void OneCellChange(benchmark::State& state) {
  // A copy takes the letter, which leaves the cached screen without it for the alternate frames.
  model::Screen typed = personalScreen();
  typed.setColour(model::kCyan, model::kBlack);
  typed.moveCursor(9, 28);
  typed.writeText("A");
  terminal::Renderer renderer;
  renderer.frame(personalScreen());
  std::size_t bytes = 0;
  bool withLetter = true;
  for (auto _ : state) {
    const std::string frame = renderer.frame(withLetter ? typed : personalScreen());
    withLetter = !withLetter;
    bytes += frame.size();
    benchmark::DoNotOptimize(frame.data());
  }
  reportBytes(state, bytes);
}

void UnchangedFrame(benchmark::State& state) {
  terminal::Renderer renderer;
  // Without this untimed frame the first timed one would be a full paint.
  renderer.frame(titleScreen());
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string frame = renderer.frame(titleScreen());
    bytes += frame.size();
    benchmark::DoNotOptimize(frame.data());
  }
  reportBytes(state, bytes);
}

}  // namespace

BENCHMARK(FirstPaintOfTitleScreen);
BENCHMARK(TitleToPersonalScreen);
BENCHMARK(OneCellChange);
BENCHMARK(UnchangedFrame);

BENCHMARK_MAIN();
