// A folder of 10,000 files, most of them needing an alias: listing it and
// looking a name up must stay well below what a user notices.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/bench_drive.h"
#include "files/listing.h"
#include "platform/dos/dosfs.h"

namespace {
void writeTenThousandFiles(const std::string& path) {
  for (int i = 0; i < 10000; ++i) {
    std::string name = i % 4 == 0 ? "PIC" + std::to_string(i) + ".KEL" : "Sprite number " + std::to_string(i) + ".kel";
    std::ofstream(path + "/" + name) << "x";
  }
}

void bigFolder() { static BenchDrive drive("listing-bench", writeTenThousandFiles); }

void listTenThousandFiles(benchmark::State& bench) {
  bigFolder();
  for (auto _ : bench) benchmark::DoNotOptimize(dosListCurrentDir("*.*", false));
}
BENCHMARK(listTenThousandFiles)->Unit(benchmark::kMillisecond);

void buildListsOfTenThousandFiles(benchmark::State& bench) {
  bigFolder();
  Listing listing;
  setUpTempFiles(listing);
  for (auto _ : bench) buildLists(listing, "*.*", "AC");
  removeTempFiles(listing);
}
BENCHMARK(buildListsOfTenThousandFiles)->Unit(benchmark::kMillisecond);

void openAnAliasAmongTenThousand(benchmark::State& bench) {
  bigFolder();
  for (auto _ : bench) {
    // No host file bears this name, so it has to be found through the aliases.
    DosFile* file = dosOpenRead("SPRITE~9.KEL");
    dosClose(file);
  }
}
BENCHMARK(openAnAliasAmongTenThousand)->Unit(benchmark::kMillisecond);
}  // namespace
