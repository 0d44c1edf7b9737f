#pragma once

// What the tests of the sheets in the window share: data files holding only a norms file, and
// finding a cell of the shown page.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>

#include "ui/main_window.h"
#include "ui/sheet_view/sheet_model.h"

namespace velor::test {

// The window's data files: this norms file and nothing else.
inline ui::DataFiles onlyNorms(const char* norms)
{
    return [norms](const QString& path) -> std::optional<QByteArray> {
        if (path == QLatin1String(ui::kNormsFile)) {
            return QByteArray(norms);
        }
        return std::nullopt;
    };
}

struct Position {
    std::size_t row = 0;
    std::size_t column = 0;
};

// The first cell of the page, row by row, that `match` accepts.
template <class Match>
std::optional<Position> findCell(const ui::MoHinhTrang& model, Match match)
{
    for (std::size_t row = 0; row < model.soDongTrang(); ++row) {
        for (std::size_t column = 0; column < model.soCotTrang(); ++column) {
            if (match(model.o(row, column))) {
                return Position{row, column};
            }
        }
    }
    return std::nullopt;
}

}  // namespace velor::test
