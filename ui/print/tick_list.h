#pragma once

// The tick list over a print catalog: the project-wide sheets one per line, then a table with one
// column per work item and one row per sheet kind. Group boxes show a mixed state when only some
// of their sheets are ticked; in free print mode each ticked box carries its print position.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <QWidget>

#include "core/document/json_value.h"
#include "output/render_catalog.h"

class QGridLayout;
class QVBoxLayout;

namespace velor::ui {

struct TickState {
    std::vector<output::MucCatalog> catalog;
    std::vector<std::pair<std::string, std::string>> workItems;  // id, name, in order
    std::set<std::string> ticked;
    std::map<std::string, int> order;          // key -> print position from 1 (free mode)
    std::map<std::string, std::size_t> pages;  // known page counts
    std::string previewed;
    bool showPages = true;  // "<n> tr" beside the project-wide sheets, counts in the tooltips
    bool freeMode = false;
    std::size_t moreInFree = 0;  // tree mode: entries only the free catalog has
};

// The document's work items as (id, name), in order: the columns of the table.
std::vector<std::pair<std::string, std::string>> cotHangMuc(const json::Value& duAn);

class TickList : public QWidget {
    Q_OBJECT

public:
    explicit TickList(QWidget* parent = nullptr);

    void showState(const TickState& state);
    const TickState& state() const { return state_; }
    // The line or cell of an entry, for scrolling it into view.
    QWidget* widgetFor(const std::string& key) const;

signals:
    void tickRequested(const std::vector<std::string>& keys, bool tick);
    // A name was clicked: the entry to preview (the first ticked one of a sheet-kind row).
    void nameClicked(const std::string& key);
    void sortRequested();
    void freeModeRequested();

private:
    void rebuild();
    QWidget* commandsRow(const QString& title, const std::vector<std::string>& keys);
    QWidget* groupBox(const std::vector<std::string>& keys, const QString& tip, QWidget* parent);
    QWidget* entryBox(const output::MucCatalog& entry, const QString& tip, QWidget* parent);
    QWidget* nameButton(const QString& text, const std::string& key, QWidget* parent);

    TickState state_;
    QWidget* content_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    std::map<std::string, QWidget*> widgets_;
};

}  // namespace velor::ui
