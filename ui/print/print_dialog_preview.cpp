/*
 * Has the ticked sheets built on a worker pool and decides what the preview shows. prepare() takes
 * a copy of the document, builds every ticked sheet plus the previewed one if it is not ticked,
 * then stores the result in the dialog's members and ends in showPreview(). previewEntry() and
 * previewSet() change only the previewed key and the flag saying it was asked for by name, then
 * call refresh(). showPreview() reads those members, so they must all be replaced together before
 * it runs.
 */
#include "ui/print/print_dialog.h"

#include <algorithm>

#include <QScrollArea>
#include <QScrollBar>

#include "output/render_catalog.h"
#include "ui/document_store.h"
#include "ui/print/print_choices.h"
#include "ui/print/print_preview.h"
#include "ui/print/print_run.h"
#include "ui/print/sheet_cache.h"
#include "ui/print/tick_list.h"

// The preparing half of the print dialog: the ticked sheets made ready off the interface thread,
// and the preview of the set or of one sheet outside it.

namespace velor::ui {

namespace {

struct Prepared {
    std::vector<std::string> keys;
    std::vector<output::SheetInPtr> sheets;  // one per key, nullptr when it yields nothing
    // Stays null when the previewed entry is among the ticked ones or its key finds no catalog
    // entry.
    output::SheetInPtr alone;
};

}  // namespace

QString moTaTrang(const json::Value& duAn, const output::TrangBo& page, bool outside)
{
    const output::SheetIn& sheet = *page.sheet;
    QString where = QStringLiteral("Hồ sơ chung");
    // A key with a colon belongs to one item: the part after the first colon is its id, and its
    // place in cotHangMuc gives the number. The third item reads "Hạng mục 3". A key without a
    // colon keeps the shared label.
    if (const auto colon = sheet.khoa.find(':'); colon != std::string::npos) {
        const std::string id = sheet.khoa.substr(colon + 1);
        const auto items = cotHangMuc(duAn);
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&id](const auto& item) { return item.first == id; });
        where = QStringLiteral("Hạng mục ") +
                QString::number(static_cast<long long>(found - items.begin()) + 1);
    }
    QString text = where + QStringLiteral(" · ") + QString::fromStdString(sheet.ten) +
                   QStringLiteral(" · trang ") + QString::number(page.trang + 1) +
                   QStringLiteral("/") + QString::number(sheet.soTrang());
    return outside ? QStringLiteral("Chưa có trong bộ in · ") + text : text;
}

void PrintDialog::prepare()
{
    // Each call takes a new number, so a result can tell whether it is still wanted. If rounds 4
    // and 5 overlap, the result of 4 finds generation_ at 5 and is dropped.
    const unsigned generation = ++generation_;
    preparing_ = true;
    updateButtons();
    const json::Value duAn = run_.services().store->hienTai();
    const std::vector<output::MucCatalog> ticked = output::sheetDaTich(duAn);
    std::optional<output::MucCatalog> outside;
    if (std::none_of(ticked.begin(), ticked.end(),
                     [this](const auto& entry) { return entry.khoa == previewKey_; })) {
        outside = mucTheoKhoa(duAn, previewKey_);
    }
    SheetCache* cache = run_.services().cache;
    // The job captures the document and the entries by value and no `this`, so the worker never
    // reads dialog members while the interface thread changes them. The cache goes in as a plain
    // pointer and must outlive the job.
    chayNen<Prepared>(*run_.services().pool, [cache, duAn, ticked, outside] {
        Prepared done;
        for (const output::MucCatalog& entry : ticked) {
            done.keys.push_back(entry.khoa);
            done.sheets.push_back(cache->lay(duAn, entry));
        }
        if (outside) {
            done.alone = cache->lay(duAn, *outside);
        }
        return done;
    }).then(this, [this, generation](const Prepared& done) {
        // A stale round leaves preparing_ set, because the newer round is still to finish and will
        // clear it.
        if (generation != generation_) {
            return;
        }
        preparing_ = false;
        sheets_.clear();
        sheetKeys_.clear();
        TickState state = ticks_->state();
        for (std::size_t i = 0; i < done.keys.size(); ++i) {
            // An entry that yields nothing is shown with 0 pages but left out of both vectors.
            // sheets_ and sheetKeys_ so stay parallel, which showPreview() needs when it turns a
            // key's position into a sheet.
            state.pages[done.keys[i]] = done.sheets[i] ? done.sheets[i]->soTrang() : 0;
            if (done.sheets[i]) {
                sheets_.push_back(done.sheets[i]);
                sheetKeys_.push_back(done.keys[i]);
            }
        }
        pages_ = output::trangCuaBo(sheets_);
        alone_ = done.alone;
        if (state.pages != ticks_->state().pages) {
            // The scroll position is read before the list is refilled and put back after, so the
            // list stays where the user left it.
            const int scrolled = leftScroll_->verticalScrollBar()->value();
            ticks_->showState(state);
            leftScroll_->verticalScrollBar()->setValue(scrolled);
        }
        showPreview();
        updateButtons();
        emit prepared();
    });
}

void PrintDialog::showPreview()
{
    const json::Value duAn = run_.services().store->hienTai();
    const output::ViTriSo viTri = output::viTriSoTheoTen(output::viTriSoCua(duAn));
    const output::LeGiay le = sheets::leCua(duAn);
    const auto inSet = std::find(sheetKeys_.begin(), sheetKeys_.end(), previewKey_);
    const bool nothingTicked = output::sheetDaTich(duAn).empty();
    // A sheet outside the set is shown only while it was asked for by name; otherwise the ticked
    // set takes over.
    if (inSet == sheetKeys_.end() && alone_ && chosenByName_) {
        std::vector<output::SheetInPtr> one{alone_};
        std::vector<output::TrangBo> pages = output::trangCuaBo(one);
        std::size_t start = 0;
        // The same sheet object is still on show, so its page is kept instead of jumping back to
        // the first.
        if (const output::TrangBo* now = preview_->current(); now && now->sheet == alone_.get()) {
            start = preview_->currentPage();
        }
        preview_->showPages(
            std::move(pages), std::move(one), start, viTri, le,
            [duAn](const output::TrangBo& page) { return moTaTrang(duAn, page, true); });
        return;
    }
    if (pages_.empty()) {
        preview_->showEmpty(nothingTicked ? QStringLiteral("Chưa tích sheet nào.")
                                          : QStringLiteral("Các sheet đã tích chưa có trang nào."));
        return;
    }
    std::size_t start = 0;
    const output::TrangBo* now = preview_->current();
    const std::string shownKey = now != nullptr ? now->sheet->khoa : std::string();
    if (inSet != sheetKeys_.end()) {
        const std::size_t sheetIndex = static_cast<std::size_t>(inSet - sheetKeys_.begin());
        const output::SheetIn* wanted = sheets_[sheetIndex].get();
        // Matched by key rather than by pointer, so a rebuilt sheet keeps its place. If it starts
        // at index 5 and page index 2 was on show, the start is 7; if it now has only 2 pages, the
        // cap gives 6, its last page.
        const std::size_t keep = shownKey == previewKey_ ? now->trang : 0;
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            if (pages_[i].sheet == wanted) {
                start = std::min(i + keep, i + wanted->soTrang() - 1);
                break;
            }
        }
    }
    preview_->showPages(pages_, sheets_, start, viTri, le, [duAn](const output::TrangBo& page) {
        return moTaTrang(duAn, page, false);
    });
}

void PrintDialog::previewEntry(const std::string& key)
{
    if (key.empty() || key == previewKey_) {
        return;
    }
    previewKey_ = key;
    chosenByName_ = true;
    refresh();
}

void PrintDialog::previewSet()
{
    const std::vector<output::MucCatalog> ticked =
        output::sheetDaTich(run_.services().store->hienTai());
    chosenByName_ = false;
    // The first prepared sheet wins, since a ticked entry may have yielded nothing. Before any
    // sheet is ready the first ticked entry stands in, and with no ticks the key is empty.
    previewKey_ = sheetKeys_.empty() ? (ticked.empty() ? std::string() : ticked.front().khoa)
                                     : sheetKeys_.front();
    refresh();
}

}  // namespace velor::ui
