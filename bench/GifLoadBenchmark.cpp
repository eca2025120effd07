// Loading an animated GIF for display, from its file as the program reads
// it: the CPU time of the load (every frame read and its colour indexes
// packed into the frame store), what the packed frames take, and the time
// to unpack one of them (each the median of several runs). Prints one table
// row per figure: | figure | value | baseline | ratio | target |
//   gif_load_benchmark "NAME=FILE"...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <time.h>
#include <vector>

#include "pictures/GifAnimation.h"
#include "pictures/PictureDecoder.h"

using namespace tarnwick;

namespace {

constexpr int ShownLongSide = 600;
constexpr int Runs = 7;

double CpuSeconds() {
  timespec Now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
  return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) / 1e9;
}

double Median(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  return Values[Values.size() / 2];
}

void Measure(const std::string& Name, const std::filesystem::path& File) {
  std::vector<double> Loads;
  TPicture Picture;
  for (int Run = 0; Run < Runs; ++Run) {
    const double Start = CpuSeconds();
    Picture = DecodePictureFile(File.wstring(), ShownLongSide);
    Loads.push_back(CpuSeconds() - Start);
  }
  const double Megabytes = static_cast<double>(std::filesystem::file_size(File)) / 1e6;
  std::printf("| GIF load: %s (%.1f MB, %d frames): CPU time | %.1f ms | | | context |\n", Name.c_str(), Megabytes,
              Picture.FrameCount(), Median(Loads) * 1e3);
  if (!Picture.Animation) return;
  const TGifFrameStore& Store = Picture.Animation->Store();
  std::size_t Unpacked = 0;
  std::vector<double> Unpacking;
  TGifFrameImage Image;
  for (int Run = 0; Run < Runs; ++Run)
    for (int Frame = 0; Frame < Store.Kept(); ++Frame) {
      const auto Start = std::chrono::steady_clock::now();
      Store.Expand(Frame, Image);
      Unpacking.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
      if (Run == 0) Unpacked += Image.Indexes.size();
    }
  std::printf("| GIF load: %s: packed frames (%d kept) / their colour indexes | %.2f MB | %.2f MB | %.3f | context |\n",
              Name.c_str(), Store.Kept(), static_cast<double>(Store.Bytes()) / 1e6, static_cast<double>(Unpacked) / 1e6,
              static_cast<double>(Store.Bytes()) / static_cast<double>(Unpacked));
  if (!Unpacking.empty())
    std::printf("| GIF load: %s: one frame unpacked | %.0f µs | | | context |\n", Name.c_str(),
                Median(Unpacking) * 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gif_load_benchmark NAME=FILE...\n");
    return 2;
  }
  for (int Arg = 1; Arg < argc; ++Arg) {
    const std::string Given = argv[Arg];
    const std::size_t Equals = Given.find('=');
    if (Equals == std::string::npos) {
      std::fprintf(stderr, "gif_load_benchmark: %s is not NAME=FILE\n", Given.c_str());
      return 2;
    }
    Measure(Given.substr(0, Equals), Given.substr(Equals + 1));
  }
  return 0;
}
