// Speed of the code lookup panel: one keystroke in the query box until the result model holds the
// new results (the search, the model reset, the count and the pointer row), and the same with the
// result table painted. Offscreen, on the norms file of bench_support.h (VELOR_NORMS_FILE, default
// the carried set; bench/make-synthetic-norms.py writes one of full size).

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "bench/widget_bench_main.h"
#include "bench_support.h"
#include "ui/settings.h"
#include "ui/theme.h"
#include "ui/worksheet/tra_ma_popup.h"

namespace {

using namespace velor;

// What estimators type: a code, the digits of a code, words with and without diacritics, the
// abbreviations, a misspelt word that needs the loose retry.
constexpr std::array<const char*, 6> kQueries = {
    "AB.25112", "11310", "bê tông móng đá 1x2", "be tong cot thep cot", "VK cột", "vuaw xay",
};

struct Panel {
    std::unique_ptr<QWidget> window;
    ui::TraMaPopup* popup = nullptr;
    QLineEdit* query = nullptr;
    QTableView* table = nullptr;
};

Panel openPanel()
{
    Panel p;
    p.window = std::make_unique<QWidget>();
    p.window->resize(1280, 860);
    p.window->show();
    p.popup = new ui::TraMaPopup(p.window.get());
    // The codes of a large estimate: every tenth entry of the library is in use.
    auto used = std::make_shared<std::set<std::string>>();
    const auto entries = bench::library().ds();
    for (std::size_t i = 0; i < entries.size(); i += 10) {
        used->emplace(entries[i].ma);
    }
    p.popup->mo(&bench::library(), used, {}, false, {},
                QRect(p.window->mapToGlobal(QPoint(80, 120)), QSize(90, 24)), p.window.get());
    p.query = p.popup->findChild<QLineEdit*>(QStringLiteral("hoiTraMa"));
    p.table = p.popup->findChild<QTableView*>(QStringLiteral("ketQuaTraMa"));
    return p;
}

void press(QLineEdit* query, QChar c)
{
    const int key = c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(Qt::Key_unknown);
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(query, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(query, &up);
}

// Types the query of the argument one character at a time; each iteration is one whole query, so
// the time per keystroke is the counter perKey; worstKeyMs is the slowest single keystroke.
void typeQuery(benchmark::State& state, bool paint)
{
    if (!bench::library().daTai()) {
        state.SkipWithError("norms file not found (set VELOR_NORMS_FILE)");
        return;
    }
    Panel p = openPanel();
    const QString text = QString::fromUtf8(kQueries[static_cast<std::size_t>(state.range(0))]);
    double worst = 0;
    std::int64_t rows = 0;
    for (auto _ : state) {
        for (const QChar c : text) {
            const auto start = std::chrono::steady_clock::now();
            press(p.query, c);
            rows += p.table->model()->rowCount();
            if (paint) {
                p.table->viewport()->repaint();
            }
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            worst = std::max(worst, took.count());
        }
        state.PauseTiming();
        p.query->clear();
        state.ResumeTiming();
    }
    state.SetLabel(text.toStdString());
    state.counters["perKey"] = benchmark::Counter(static_cast<double>(text.size()),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
    state.counters["worstKeyMs"] = worst;
    state.counters["entries"] = static_cast<double>(bench::library().soMa());
    benchmark::DoNotOptimize(rows);
    // Every query is one an estimator finds something with; none found means the panel no
    // longer searches as the keys arrive, and the timing would be of an empty table.
    p.query->setText(text);
    const int results = p.table->model()->rowCount();
    state.counters["results"] = results;
    if (results == 0) {
        state.SkipWithError("the query finds nothing");
    }
}

void keystrokeToModel(benchmark::State& state)
{
    typeQuery(state, false);
}
BENCHMARK(keystrokeToModel)->DenseRange(0, kQueries.size() - 1)->Unit(benchmark::kMillisecond);

void keystrokeToPaintedTable(benchmark::State& state)
{
    typeQuery(state, true);
}
BENCHMARK(keystrokeToPaintedTable)
    ->DenseRange(0, kQueries.size() - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return velor::bench::runWidgetBenchmarks(
        argc, argv, [](QApplication& app) { velor::ui::applyTheme(app, ui::CaiDat()); });
}
