#pragma once

// Runs the benchmarks the command line selects, and fails (exit status 1) when one reported an
// error, when a counter came out NaN or infinite, or when the filter selected nothing: a figure
// that could not be measured must not pass for a measurement.

#include <benchmark/benchmark.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace velor::bench {

// Hands everything to the usual display reporter and remembers what was wrong.
class FailureWatch : public benchmark::BenchmarkReporter {
public:
    FailureWatch() : shown_(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                problems_.push_back(run.benchmark_name() + ": " + run.error_message);
            }
            for (const auto& [name, counter] : run.counters) {
                if (!std::isfinite(counter.value)) {
                    problems_.push_back(run.benchmark_name() + ": counter " + name +
                                        " is not a number");
                }
            }
        }
        shown_->ReportRuns(runs);
    }

    void Finalize() override { shown_->Finalize(); }

    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
    std::vector<std::string> problems_;
};

inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    FailureWatch watch;
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&watch);
    benchmark::Shutdown();
    if (ran == 0) {
        std::cerr << "no benchmark ran: the filter selects none\n";
        return 1;
    }
    for (const std::string& problem : watch.problems()) {
        std::cerr << "FAILED " << problem << "\n";
    }
    return watch.problems().empty() ? 0 : 1;
}

}  // namespace velor::bench

// The main of a benchmark program without widgets.
#define VELOR_BENCHMARK_MAIN()                                                                     \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        return ::velor::bench::runBenchmarks(argc, argv);                                          \
    }
