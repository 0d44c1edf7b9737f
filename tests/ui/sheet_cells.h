#pragma once

// What the tests of the sheets in the window share: data files holding a norms file, a window
// opened over a document, and finding a cell of the shown page.

#include <QByteArray>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/dich_vu_host.h"
#include "ui/data_files.h"
#include "ui/local_storage.h"
#include "ui/main_window.h"
#include "ui/settings.h"
#include "ui/sheet_view/sheet_model.h"

namespace velor::test {

// One norm, digging at half a shift of labour, for the windows of the cost sheets.
inline constexpr const char* kDaoMong = R"json({
  "dinhDang": "tra-cuu-dinh-muc/1", "bo": "TT38/2026",
  "cot": ["ma", "ten", "donVi", "phuLuc", "chuong", "muc", "trangPdf", "haoPhi[maVatTu,muc,phanTram?]", "ok"],
  "vatTu": {"NC1": ["NC", "Nhân công 3,5/7", "công"]},
  "ma": [["AB.11111", "Đào móng", "1 m³", "PL2", "CHƯƠNG II", "", 12, [["NC1", "0.5"]], 1]]
})json";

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

// This norms file over every other carried file.
inline ui::DataFiles normsOverCarried(const char* norms)
{
    const ui::DataFiles carried = ui::resourceDataFiles();
    return [norms, carried](const QString& path) -> std::optional<QByteArray> {
        if (path == QLatin1String(ui::kNormsFile)) {
            return QByteArray(norms);
        }
        return carried(path);
    };
}

// A started window whose saved copy is `document`, over these data files, without the fade-in so
// that pictures show the finished sheet; nothing when it does not settle with the norms loaded.
// `priceStore` is the local price store folder (empty: none).
inline std::unique_ptr<ui::MainWindow> openWindowWith(host::DichVuHost& host,
                                                      const QString& document, ui::DataFiles data,
                                                      const QString& priceStore = {})
{
    ui::CaiDat caiDat;
    caiDat.hieuUng = false;
    ui::storeSettings(caiDat);
    ui::writeStored(QString::fromLatin1(ui::kDocumentCopyKey), document);
    ui::WindowServices services;
    services.host = &host;
    services.data = std::move(data);
    services.autosaveDelayMs = 5;
    services.priceStoreFolder = priceStore;
    auto window = std::make_unique<ui::MainWindow>(std::move(services));
    window->start();
    window->show();
    const bool ready = QTest::qWaitFor([&] {
        return window->session().settled() &&
               window->session().norms() == ui::Session::Norms::Loaded;
    });
    return ready ? std::move(window) : nullptr;
}

// The same over a norms file and no other data.
inline std::unique_ptr<ui::MainWindow> openWindowOn(host::DichVuHost& host, const QString& document,
                                                    const char* norms)
{
    return openWindowWith(host, document, onlyNorms(norms));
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

// The first cell with that reference key.
inline std::optional<Position> cellWithKey(const ui::MoHinhTrang& model, std::string_view key)
{
    return findCell(model, [key](const sheets::O& cell) { return cell.khoa == key; });
}

// The shown text of the first cell with that reference key, empty when there is none.
inline QString textWithKey(const ui::MoHinhTrang& model, std::string_view key)
{
    const std::optional<Position> at = cellWithKey(model, key);
    return at ? QString::fromStdString(model.o(at->row, at->column).gt) : QString();
}

// The shown push button under `parent` with that text, or nullptr.
inline QPushButton* visibleButton(const QWidget* parent, const char* text)
{
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == QString::fromUtf8(text) && button->isVisible()) {
            return button;
        }
    }
    return nullptr;
}

// The texts of one column of the page, row by row.
inline std::vector<std::string> columnTexts(const ui::MoHinhTrang& model, std::size_t column)
{
    std::vector<std::string> out;
    for (std::size_t row = 0; row < model.soDongTrang(); ++row) {
        out.push_back(model.o(row, column).gt);
    }
    return out;
}

}  // namespace velor::test
