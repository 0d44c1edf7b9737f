/*
 * Times the small calculations behind a quantity: evaluating typed text, working out a measurement
 * line, and adding and multiplying Decimal values. Inputs are prepared before each loop, so a pass
 * holds only the call being measured, and DoNotOptimize keeps its result from being discarded. The
 * benchmarks are independent of each other, and each reports items per second, which relies on the
 * item count matching the work done in a pass.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "bench/run_benchmarks.h"
#include "core/formula/evaluator.h"
#include "core/formula/measure.h"
#include "core/formula/measurement_line.h"
#include "core/number/decimal.h"

namespace {

using velor::Decimal;

// The index is the benchmark argument, so the DenseRange below has to cover exactly these entries.
// evaluateStrictText uses entry 0 as well, which lets the two evaluators be compared on the same
// text.
constexpr std::array<std::string_view, 3> kMeasureTexts{
    "2*(3,5+4)*3,2",
    "Móng M1: 2x1,2x0,8 = 1,92",
    "ROUND(12,345;2)",
};

void evaluateMeasureText(benchmark::State& state)
{
    const std::string_view text = kMeasureTexts[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(text));
    for (auto _ : state) {
        benchmark::DoNotOptimize(velor::evaluateMeasure(text));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(evaluateMeasureText)->DenseRange(0, 2);

void evaluateStrictText(benchmark::State& state)
{
    const std::string_view text = kMeasureTexts[0];
    for (auto _ : state) {
        benchmark::DoNotOptimize(velor::evaluateStrict(text));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(evaluateStrictText);

void noteText(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(velor::numberValue("Dầm D1 : 2 cái"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(noteText);

void lineQuantityOfDimensions(benchmark::State& state)
{
    const velor::MeasurementLine line{.sl = "2", .dai = "3,5", .rong = "0,2", .cao = "3"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(velor::lineQuantity(line));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(lineQuantityOfDimensions);

void lineQuantityWithFormula(benchmark::State& state)
{
    // The same four dimensions as in lineQuantityOfDimensions, so the difference in time comes
    // from congThucKT.
    const velor::MeasurementLine line{
        .sl = "2", .dai = "3,5", .rong = "0,2", .cao = "3", .congThucKT = "2*(D+R)*C"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(velor::lineQuantity(line));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(lineQuantityWithFormula);

std::array<Decimal, 16> smallValues()
{
    std::array<Decimal, 16> values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The last value, at i = 15, is 15.55, and all sixteen add up to 204.40.
        values[i] =
            Decimal::fromDigits(false, std::to_string(1000 + 37 * i), -2);  // 10.00, 10.37...
    }
    return values;
}

void decimalSum(benchmark::State& state)
{
    const std::array<Decimal, 16> values = smallValues();
    for (auto _ : state) {
        // A fresh total for each pass keeps the operands the same size however long the benchmark
        // runs.
        Decimal total;
        for (const Decimal& value : values) {
            total += value;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(decimalSum);

void decimalProduct(benchmark::State& state)
{
    const std::array<Decimal, 16> values = smallValues();
    for (auto _ : state) {
        // Takes separate pairs, 0 with 1 up to 14 with 15, which makes 8 products a pass; the item
        // count below halves the size to match.
        for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
            benchmark::DoNotOptimize(values[i] * values[i + 1]);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size() / 2));
}
BENCHMARK(decimalProduct);

}  // namespace

VELOR_BENCHMARK_MAIN()
