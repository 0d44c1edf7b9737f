#pragma once

// The price periods the document uses, as the header's "Bảng giá" box and the status bar name
// them: the material table last applied and the wage document of the wage settings with its
// region. Read again whenever those settings change, never kept across other changes of the
// document.

#include <QString>

#include <memory>

#include "core/document/json_value.h"
#include "core/prices/nguon_gia.h"
#include "ui/data_files.h"

namespace velor::ui {

// The price files the window reads: the carried ones served as data files and the local price
// store's folder (none when empty).
std::shared_ptr<const NguonGia> priceSource(DataFiles data, const QString& storeFolder);

class ChosenPeriods {
public:
    // `storeFolder` is the local price store; empty outside the installed program.
    ChosenPeriods(DataFiles data, QString storeFolder);

    struct Texts {
        QString tip;     // one line per kind of price, for the "Bảng giá" box
        QString status;  // the status bar's part, empty when nothing is applied
        bool error = false;
    };
    const Texts& of(const json::Value& duAn);
    // Newly downloaded periods: the next of() reads the lists again.
    void forget() { known_ = false; }

private:
    DataFiles data_;
    QString store_;
    bool known_ = false;
    json::Value luong_;  // the inputs of texts_, held so that their identities stay unique
    json::Value giaVL_;
    Texts texts_;
};

}  // namespace velor::ui
