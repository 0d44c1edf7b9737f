/*
 * Fits column widths in up to three stages, stopping at the first that is enough. Widths that
 * already fit come back untouched; otherwise needsOf measures the texts and columns are cut to
 * their one-line need. If that leaves room to spare, giveBack hands it out again, and if it is
 * still too wide, narrow trades width for extra lines. Padding is part of the measured needs,
 * while line counts are taken on the width less kDemCongTrinh.
 */
#include "sheets/worksheet_fit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "sheets/layout_sizes.h"
#include "sheets/text_lines.h"

namespace velor::sheets {
namespace {

// A wrapping cell whose line count depends on its column's width.
struct Wrapped {
    std::size_t row = 0;
    std::size_t column = 0;
    // Width of each piece that cannot be broken, in reading order and parallel to blankBefore.
    std::vector<double> words;
    std::vector<char> blankBefore;  // per word: joined with a blank, not at a zero-width space
    double space = 0;
    // Line count at the column's current width; narrow must refresh it whenever that column
    // changes.
    int lines = 1;
};

// Fills each line as far as it goes. Words of 30, 30 and 30 with a space of 4 in a width of 70
// reach 30, then 64, and the third would reach 98, so the result is 2. A word wider than the
// column still takes one line, and a cell without words counts as one.
int greedyLines(const Wrapped& cell, double width)
{
    int lines = 1;
    double current = 0;
    bool empty = true;
    for (std::size_t k = 0; k < cell.words.size(); ++k) {
        const double word = cell.words[k];
        const double joined = (cell.blankBefore[k] != 0 ? cell.space : 0) + word;
        if (empty) {
            current = word;
            empty = false;
        } else if (current + joined > width) {
            ++lines;
            current = word;
        } else {
            current += joined;
        }
    }
    return lines;
}

int ceilInt(double value)
{
    return static_cast<int>(std::ceil(value));
}

// Per column, minimum is the width below which some piece of text would no longer fit, and oneLine
// the width at which body texts need no wrapping. The wrapped cells of all columns share one list.
struct Needs {
    std::vector<int> minimum;
    std::vector<int> oneLine;
    std::vector<Wrapped> wrapped;
};

Needs needsOf(const TrangDaPhu& page, std::size_t columns, std::span<const std::size_t> header,
              const TextMeasure& measure)
{
    Needs needs{std::vector<int>(columns, 0), std::vector<int>(columns, 0), {}};
    for (std::size_t r = 0; r < page.hien.soDong(); ++r) {
        const Dong& row = page.hien.row(r);
        const bool inHeader = std::find(header.begin(), header.end(), r) != header.end();
        for (std::size_t c = 0; c < std::min(columns, row.o.size()); ++c) {
            const O& cell = row.o[c];
            // Cells that are part of a horizontal merge are skipped, since their text is not held
            // by this one column.
            if (cell.biGop || cell.gop > 0 || !coNoiDung(cell)) {
                continue;
            }
            const PhongChu font = phongChuCua(page.kieu(r, c));
            const int oneLine = ceilInt(measure.rong(font, cell.gt)) + 8;
            int minimum = oneLine;
            // Cells with gopDoc above 0 are treated as wrapping even when xuong is off.
            if (cell.xuong || cell.gopDoc > 0) {
                Wrapped wrapped{r, c, {}, {}, measure.rong(font, " "), 1};
                double widest = 0;
                for (const ManhChu& piece : tachManh(cell.gt)) {
                    wrapped.words.push_back(measure.rong(font, piece.chu));
                    wrapped.blankBefore.push_back(piece.sauKhoang ? 1 : 0);
                    widest = std::max(widest, wrapped.words.back());
                }
                minimum = ceilInt(widest) + 8;
                needs.wrapped.push_back(std::move(wrapped));
            }
            needs.minimum[c] = std::max(needs.minimum[c], minimum);
            // A wrapping header text asks only for its widest piece, so a long title does not keep
            // a column of short numbers wide.
            needs.oneLine[c] = std::max(needs.oneLine[c], inHeader ? minimum : oneLine);
        }
    }
    return needs;
}

int total(const std::vector<int>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

// Gives back what shrinking took beyond the excess, in proportion to each column's slack.
std::vector<int> giveBack(const std::vector<int>& widths, const std::vector<int>& shrunk,
                          int available)
{
    std::vector<int> result = shrunk;
    int fixedTotal = 0;
    double slackTotal = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        if (widths[c] > shrunk[c]) {
            fixedTotal += widths[c];
            slackTotal += widths[c] - shrunk[c];
        } else {
            fixedTotal += shrunk[c];
        }
    }
    // Widths 100, 60, 40 shrunk to 60, 40, 40 with 170 available: the excess is 30 and the slack
    // 60, so the first two columns lose 20 and 10 and end at 80 and 50. Columns that had to grow
    // to their minimum count at the grown width.
    const double excess = fixedTotal - available;
    if (slackTotal <= 0) {
        return result;
    }
    for (std::size_t c = 0; c < widths.size(); ++c) {
        if (widths[c] > shrunk[c]) {
            const int slack = widths[c] - shrunk[c];
            // Rounding each cut up keeps the total from passing the available width.
            result[c] = std::max(shrunk[c], widths[c] - ceilInt(slack * excess / slackTotal));
        }
    }
    return result;
}

// Changes widths in place and stops early when all columns are at their minimum, so the total may
// remain above available.
void narrow(std::vector<int>& widths, const std::vector<int>& minimum, std::vector<Wrapped>& cells,
            int available)
{
    std::vector<std::vector<std::size_t>> byColumn(widths.size());
    std::vector<std::vector<std::size_t>> byRow;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        Wrapped& cell = cells[k];
        cell.lines = greedyLines(cell, widths[cell.column] - kDemCongTrinh);
        byColumn[cell.column].push_back(k);
        if (byRow.size() <= cell.row) {
            byRow.resize(cell.row + 1);
        }
        byRow[cell.row].push_back(k);
    }
    // A row is as tall as its tallest wrapped cell. Beside a neighbour of 4 lines, a cell going
    // from 2 to 3 adds nothing, so that step is free.
    const auto rowLines = [&](std::size_t row, std::size_t column, int changed) {
        int most = 0;
        for (const std::size_t k : byRow[row]) {
            most = std::max(most, cells[k].column == column ? changed : cells[k].lines);
        }
        return most;
    };
    while (total(widths) > available) {
        std::vector<std::size_t> candidates;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            if (widths[c] > minimum[c]) {
                candidates.push_back(c);
            }
        }
        if (candidates.empty()) {
            return;
        }
        if (candidates.size() == 1) {
            // The only column left narrows step after step whatever it costs.
            const std::size_t c = candidates.front();
            // Steps rounded up: 7 too many gives (7 + 2) / 3 = 3 steps, which take 9.
            const int steps = (total(widths) - available + 2) / 3;
            widths[c] = std::max(minimum[c], widths[c] - 3 * steps);
            return;
        }
        std::optional<std::size_t> best;
        long bestCost = 0;
        for (const std::size_t c : candidates) {
            const int narrower = std::max(minimum[c], widths[c] - 3);
            long cost = 0;
            for (const std::size_t k : byColumn[c]) {
                const Wrapped& cell = cells[k];
                const int lines = greedyLines(cell, narrower - kDemCongTrinh);
                // A narrower column never needs fewer lines, so the cost only grows along the
                // loop; the early exit below relies on this.
                cost += rowLines(cell.row, c, lines) - rowLines(cell.row, c, cell.lines);
                if (best && cost > bestCost) {
                    break;  // it cannot be the cheapest any more
                }
            }
            // On equal cost the wider column gives way, which spreads free steps instead of
            // draining one column.
            if (!best || cost < bestCost || (cost == bestCost && widths[c] > widths[*best])) {
                best = c;
                bestCost = cost;
            }
        }
        widths[*best] = std::max(minimum[*best], widths[*best] - 3);
        // Later rounds compare against these counts, so they must match the new width.
        for (const std::size_t k : byColumn[*best]) {
            cells[k].lines = greedyLines(cells[k], widths[*best] - kDemCongTrinh);
        }
    }
}

}  // namespace

std::vector<int> vuaBeNgang(const TrangDaPhu& page, std::vector<int> widths, int available,
                            std::span<const std::size_t> header, const TextMeasure& measure)
{
    if (total(widths) <= available) {
        return widths;
    }
    Needs needs = needsOf(page, widths.size(), header, measure);
    std::vector<int> shrunk(widths.size());
    for (std::size_t c = 0; c < widths.size(); ++c) {
        // A column wider than its one-line need drops to it, and one below its minimum is raised:
        // width 100 with need 70 gives 70, width 30 with minimum 45 gives 45.
        shrunk[c] = std::max(needs.minimum[c], std::min(widths[c], needs.oneLine[c]));
    }
    if (total(shrunk) <= available) {
        return giveBack(widths, shrunk, available);
    }
    narrow(shrunk, needs.minimum, needs.wrapped, available);
    return shrunk;
}

}  // namespace velor::sheets
