// Rounding converted figures exactly as stored: a currency put into use rewrites its slot in every
// amount of a generated document of 10,000 and 100,000 transactions (the balances summed again
// with it), and one figure alone converted at every size from a cent to 10^12, beside the same
// figure computed by doubles and rounded from its bits.
#include "DocumentGenerator.h"
#include "engines/DeviseConversion.h"
#include "foundation/decimalrounding.h"
#include "model/DOCUMENT.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr long kDollarSlot = 2;
constexpr double kDollarRate = 0.912345;
constexpr double kFrancRate = 0.152449;

void BM_ConvertDocumentDevise(benchmark::State& state)
{
    const std::unique_ptr<DOCUMENT> doc = DocumentGenerator::generate(state.range(0));
    doc->deviseHdl[kDollarSlot].used = true;
    doc->deviseHdl[kDollarSlot].convert = kDollarRate;
    for (auto _ : state)
        benchmark::DoNotOptimize(convertDocumentDevise(kDollarSlot, doc.get()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConvertDocumentDevise)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Figures of two decimals, as many of each size from a cent to 10^12.
std::array<double, 4096> figures()
{
    std::array<double, 4096> out {};
    QRandomGenerator rng(7);
    for (size_t i = 0; i < out.size(); ++i) {
        const double cents = double(rng.bounded(1, 100000));
        out[i] = cents * std::pow(10.0, double(i % 10)) / 100.0;
    }
    return out;
}

void BM_ConvertedFigureAsStored(benchmark::State& state)
{
    const std::array<double, 4096> values = figures();
    const ExactRatio ratio = exactRateRatio(1.0, kFrancRate);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(roundedExactProduct(values[i++ % values.size()], ratio, 2, 2));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvertedFigureAsStored);

void BM_ComputedFigureRounded(benchmark::State& state)
{
    const std::array<double, 4096> values = figures();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(roundedDecimalValue(values[i++ % values.size()] * 1.0 / kFrancRate, 2));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputedFigureRounded);

} // namespace

BENCHMARK_MAIN();
