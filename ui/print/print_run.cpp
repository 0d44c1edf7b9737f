/*
 * Carries a print run from its request to the result dialog. inMuc has a pool worker fetch the
 * sheets from the cache and then continues in print on this object's thread; inSheet enters print
 * directly with finished sheets. print hands output::chayIn a set of callbacks for the save
 * location, messages, stopping and the host's printing, and blocks until the outcome is known.
 * running_ keeps runs from overlapping, and the flag behind stop_ is shared by the worker and
 * those callbacks, so one request reaches both phases.
 */
#include "ui/print/print_run.h"

#include <chrono>

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "host/dich_vu_host.h"
#include "output/render_texts.h"
#include "sheets/margins.h"
#include "ui/dialog_frame.h"
#include "ui/document_store.h"
#include "ui/print/print_choices.h"
#include "ui/print/print_progress.h"
#include "ui/print/sheet_cache.h"

namespace velor::ui {

namespace {

using Clock = std::chrono::steady_clock;

// The length is passed along because a string_view need not end in a null character.
QString fromText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr auto kProgressEvery = std::chrono::milliseconds(40);
constexpr int kPrinterDialogMs = 5000;

// While pages are drawn the window repaints between batches, and of the user's input only what
// goes to the stop button gets through: the pages being drawn, the dialogs and the window stay as
// they are until the run ends.
class OnlyStopButton : public QObject {
public:
    // Installed on the application, the filter sees events before their receivers do, so it should
    // live only as long as input has to be held back.
    explicit OnlyStopButton(QWidget* stop) : stop_(stop) { qApp->installEventFilter(this); }
    ~OnlyStopButton() override { qApp->removeEventFilter(this); }
    OnlyStopButton(const OnlyStopButton&) = delete;
    OnlyStopButton& operator=(const OnlyStopButton&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true swallows the event. Shortcuts and close requests are dropped for every
        // receiver, the stop button included; pointer, touch and key events are dropped for
        // widgets other than that button.
        switch (event->type()) {
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Close:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            // The window system hands input to a top-level window first, which passes it on to
            // the widget under the pointer; only that last step is judged.
            return watched->isWidgetType() && watched != stop_;
        default:
            return false;
        }
    }

private:
    QWidget* stop_;
};

}  // namespace

PrintRun::PrintRun(PrintServices services, QObject* parent) : QObject(parent), services_(services)
{
    if (services_.progress != nullptr) {
        connect(services_.progress, &PrintProgress::stopRequested, this, &PrintRun::dung);
    }
}

// Only raises the flag; the run ends when the worker loop or env.dung next reads it. Outside a run
// the request has no effect.
void PrintRun::dung()
{
    if (running_) {
        *stop_ = true;
    }
}

void PrintRun::setRunning(bool running)
{
    if (running) {
        // A run of its own, which an earlier stop request does not reach.
        stop_ = std::make_shared<std::atomic<bool>>(false);
    }
    running_ = running;
    emit runningChanged(running);
}

void PrintRun::say(const QString& text, int done, int total)
{
    if (services_.progress != nullptr) {
        services_.progress->showStep(text, done, total);
    }
}

// Returns false without calling `done` when a run is active. Otherwise it returns true at once,
// and `done` follows later from print. The worker gets its own copy of the document value taken
// here.
bool PrintRun::inMuc(std::vector<output::MucCatalog> entries, const output::TuyChonIn& options,
                     KhiInXong done)
{
    if (running_) {
        return false;
    }
    setRunning(true);
    const json::Value duAn = services_.store->hienTai();
    const int count = static_cast<int>(entries.size());
    say(fromText(output::dangDungSheet(1, entries.size())), 0, count);
    // The sheets are prepared on a worker; the window hears how far it got at most every 40 ms.
    QPointer<PrintRun> self(this);
    SheetCache* cache = services_.cache;
    chayNen<std::vector<output::SheetInPtr>>(*services_.pool, [self, cache, duAn, stop = stop_,
                                                               entries = std::move(entries)] {
        std::vector<output::SheetInPtr> sheets;
        // Set back by one interval so that the first sheet reports at once. With sheets taking 10
        // ms each, messages go out at about sheets 1, 5 and 9.
        auto said = Clock::now() - kProgressEvery;
        // The flag is read between sheets, so a sheet already begun is finished. A shortened list
        // still goes on to print, where env.dung reads the same flag.
        for (std::size_t i = 0; i < entries.size() && !*stop; ++i) {
            if (Clock::now() - said >= kProgressEvery) {
                said = Clock::now();
                QMetaObject::invokeMethod(
                    self,
                    [self, i, n = entries.size()] {
                        // A queued message can arrive after the run or this object is gone; it is
                        // then dropped.
                        if (self && self->running_) {
                            self->say(fromText(output::dangDungSheet(i + 1, n)),
                                      static_cast<int>(i), static_cast<int>(n));
                        }
                    },
                    Qt::QueuedConnection);
            }
            // Entries without a sheet are left out, so print may get fewer sheets than there were
            // entries.
            if (output::SheetInPtr sheet = cache->lay(duAn, entries[i])) {
                sheets.push_back(std::move(sheet));
            }
        }
        return sheets;
    }).then(this, [this, options, done = std::move(done)](std::vector<output::SheetInPtr> sheets) {
        print(sheets, options, done);
    });
    return true;
}

// Unlike inMuc, this runs the whole print before returning: by the time it gives true, `done` has
// already been called.
bool PrintRun::inSheet(std::vector<output::SheetInPtr> sheets, const output::TuyChonIn& options,
                       KhiInXong done)
{
    if (running_) {
        return false;
    }
    setRunning(true);
    print(sheets, options, done);
    return true;
}

// Runs on the interface thread and waits for host answers in nested event loops, so other window
// code can run in the meantime. Several callbacks capture locals and parameters by reference and
// must not be kept beyond this call.
void PrintRun::print(const std::vector<output::SheetInPtr>& sheets,
                     const output::TuyChonIn& options, const KhiInXong& done)
{
    const json::Value duAn = services_.store->hienTai();
    host::DichVuHost* host = services_.host;
    const output::ViTriSo viTri = output::viTriSoTheoTen(output::viTriSoCua(duAn));
    QString dialogError;

    output::MoiTruongIn env;
    env.soSheet = sheets.size();
    env.dungSheet = [&sheets](std::size_t i) { return sheets[i]; };
    env.chonNoiLuuPdf = [&](const QString& suggested) -> std::optional<QString> {
        if (services_.progress != nullptr) {
            services_.progress->clear();
        }
        const host::KetQuaVanBan chosen = awaitAnswer(host->chon_noi_luu_pdf(suggested));
        // A host failure and a choice not made both have to leave here as an empty optional. The
        // failure's text is therefore kept in dialogError, to tell them apart after chayIn
        // returns.
        if (!chosen.ok()) {
            dialogError = chosen.loi();
            return std::nullopt;
        }
        return chosen.giaTri();
    };
    env.baoTin = [this](const std::string& text) { say(QString::fromStdString(text), 0, 0); };
    env.nhoTuyChon = [](const output::TuyChonIn& chosen) { nhoTuyChon(chosen); };
    env.dung = [stop = stop_] { return stop->load(); };
    QWidget* stopButton =
        services_.progress != nullptr ? services_.progress->stopButton() : nullptr;
    env.inRa = [&](const output::LenhIn& lenh, std::span<const output::TrangBo> pages,
                   const output::TienDoTrang& tienDo) {
        const output::TienDoTrang progress = [&](std::size_t drawn, std::size_t total) {
            tienDo(drawn, total);
            // The sentence on display is passed back unchanged, so only the bar moves: 3 of 12
            // pages drawn sets it to 3 in a range of 12. It is read after tienDo, which may have
            // changed it.
            say(services_.progress != nullptr ? services_.progress->text() : QString(),
                static_cast<int>(drawn), static_cast<int>(total));
            // Between batches the window repaints, so the bar moves while pages are drawn.
            if (stopButton != nullptr) {
                // The guard covers just this one round of events and discards blocked input. The
                // other branch, with no stop button to serve, leaves user input queued for later
                // instead.
                const OnlyStopButton guard(stopButton);
                QCoreApplication::processEvents();
            } else {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        };
        // Waiting here also keeps `progress`, a local captured by reference, alive until the host
        // has answered.
        const host::KetQuaRong printed = awaitAnswer(host->in_ra(lenh, pages, viTri, progress));
        return printed.loi();
    };
    const std::string name(duAn.get("ten").stringOr());
    output::KetQuaIn result = output::chayIn(env, options, viTri, sheets::leCua(duAn), name);
    // Turns a cancellation caused by a failed save dialog back into an error, so that `done`
    // receives the host's message instead of a plain cancel.
    if (result.trangThai == output::KetQuaIn::TrangThai::Huy && !dialogError.isEmpty()) {
        result.trangThai = output::KetQuaIn::TrangThai::Loi;
        result.loi = dialogError.toStdString();
    }
    // A finished run and one ended by the stop request leave a sentence in the status bar. Other
    // cancellations and errors only clear it; their details reach the caller through `done`.
    if (services_.progress != nullptr) {
        if (result.trangThai == output::KetQuaIn::TrangThai::Xong) {
            services_.progress->showResult(QString::fromStdString(result.thongBao));
        } else if (result.trangThai == output::KetQuaIn::TrangThai::Huy &&
                   result.loi == output::kDaDungIn) {
            services_.progress->showResult(QString::fromUtf8(output::kDaDungIn));
        } else {
            services_.progress->clear();
        }
    }
    // Comes before the dialog and `done`, so that a callback can start the next run without being
    // refused.
    setRunning(false);
    if (result.trangThai == output::KetQuaIn::TrangThai::Xong) {
        showPrintResult(services_.window, host, result);
    }
    if (done) {
        done(result);
    }
}

void PrintRun::tuyChonMacDinh(const std::function<void(const output::TuyChonIn&)>& then)
{
    const TuyChonNho nho = docTuyChonNho();
    // A failed listing counts as an empty one, so `then` is still called. The answer may come
    // after this function has returned, which is why the lambda holds copies of both values.
    services_.host->ds_may_in().then(this, [nho, then](const host::KetQuaMayIn& listed) {
        const QList<output::MayIn> printers =
            listed.ok() ? listed.giaTri() : QList<output::MayIn>();
        output::TuyChonIn options;
        options.may = mayDauTien(nho, printers);
        options.haiMat = nho.haiMat;
        options.denTrang = nho.denTrang;
        then(options);
    });
}

void showPrintResult(QWidget* window, host::DichVuHost* host, const output::KetQuaIn& result)
{
    // The presence of a file path decides between the two forms of the dialog: with one it offers
    // the folder button and stays open, without one it closes on a timer.
    const bool pdf = !result.tep.isEmpty();
    auto* dialog =
        new DialogFrame(window, QString::fromStdString(result.tieuDe), {}, DialogSize::Nho);
    auto* text = new QLabel(QString::fromStdString(result.thongBao), dialog->box());
    text->setObjectName(QStringLiteral("thongDiep"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dialog->body()->addWidget(text);
    auto* time = new QLabel(QString::fromStdString(result.het), dialog->box());
    time->setObjectName(QStringLiteral("thoiGianIn"));
    dialog->body()->addWidget(time);
    auto* error = new QLabel(dialog->box());
    error->setObjectName(QStringLiteral("loiMoThuMuc"));
    error->setWordWrap(true);
    error->setStyleSheet(QStringLiteral("color: #c0392b;"));
    error->hide();
    dialog->body()->addWidget(error);
    if (pdf) {
        QPushButton* reveal = dialog->addButton(QStringLiteral("Mở thư mục"));
        QObject::connect(reveal, &QPushButton::clicked, dialog,
                         [dialog, host, error, file = result.tep] {
                             // With the dialog as context, an answer arriving after it is
                             // destroyed is ignored. A failure keeps the dialog open and shows its
                             // text.
                             host->mo_thu_muc(file).then(
                                 dialog, [dialog, error](const host::KetQuaRong& opened) {
                                     if (opened.ok()) {
                                         dialog->closeFrame();
                                         return;
                                     }
                                     error->setText(opened.loi());
                                     error->show();
                                 });
                         });
    }
    QPushButton* close = dialog->addButton(QStringLiteral("Đóng"), true);
    QObject::connect(close, &QPushButton::clicked, dialog, &DialogFrame::closeFrame);
    dialog->open();
    close->setFocus(Qt::OtherFocusReason);
    if (!pdf) {
        QTimer::singleShot(kPrinterDialogMs, dialog, &DialogFrame::closeFrame);
    }
}

}  // namespace velor::ui
