/*
 * Builds the rows of settings and keeps the controls, current_ and the caller's settings in step.
 * A click copies current_, alters one field and hands the copy to change(), which stores it,
 * redraws the marks through showChoices() and then calls apply_. The version row runs apart from
 * this: showCheck() fills it from the update controller's state, once at construction and again on
 * its changed signal. The controls act on clicked, which setChecked() does not emit, so redrawing
 * the marks does not lead back into change().
 */
#include "ui/settings_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "host/app_identity.h"
#include "ui/update_controller.h"

namespace velor::ui {

namespace {

// Draws a round colour sample of 20 by 20 units; 40 pixels at a ratio of 2 keep it sharp on dense
// screens. The circle runs from 2 to 18, which leaves a transparent rim of 2 units.
QIcon swatch(const QColor& colour)
{
    QPixmap pixmap(40, 40);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(2, 2, 16, 16));
    // The painter has to let go of the pixmap before it is copied into the icon.
    p.end();
    return QIcon(pixmap);
}

QLabel* rowLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("nhanDong"));
    return label;
}

}  // namespace

// Lays out rows 0 to 4, with labels in column 0 and controls in column 1, which takes the spare
// width. Building does not call apply_: the given settings are only displayed. updates may be
// null.
SettingsDialog::SettingsDialog(QWidget* window, CaiDat current, Apply apply,
                               UpdateController* updates)
    : DialogFrame(window, QStringLiteral("Cài đặt"),
                  QStringLiteral("Đổi là thấy ngay, phần mềm tự nhớ trên máy này. Lưới bảng biểu "
                                 "luôn giữ nền trắng như giấy in.")),
      current_(std::move(current)), apply_(std::move(apply)), updates_(updates)
{
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);
    grid->setColumnStretch(1, 1);
    body()->addLayout(grid);
    QWidget* parent = box();

    // Adds one row of text buttons and records each under its code in buttons, where showChoices()
    // finds it. The buttons are checkable but in no exclusive group, so a click on the chosen one
    // unchecks it until change() sets the marks again.
    const auto choiceRow = [&](int row, const QString& label, std::span<const Choice> choices,
                               std::map<QString, QAbstractButton*>& buttons,
                               const std::function<void(const QString&)>& pick) {
        grid->addWidget(rowLabel(label, parent), row, 0);
        auto* line = new QHBoxLayout();
        line->setSpacing(6);
        for (const Choice& choice : choices) {
            auto* button = new QPushButton(QString::fromUtf8(choice.nhan), parent);
            button->setProperty("vaiTro", QStringLiteral("chon"));
            button->setCheckable(true);
            button->setAutoDefault(false);
            const QString code = QString::fromLatin1(choice.ma);
            // pick is captured by copy, because the function it refers to is a temporary that is
            // gone once the row is built.
            connect(button, &QPushButton::clicked, this, [pick, code] { pick(code); });
            buttons[code] = button;
            line->addWidget(button);
        }
        line->addStretch(1);
        grid->addLayout(line, row, 1);
    };

    choiceRow(0, QStringLiteral("Chủ đề"), themeChoices(), themes_, [this](const QString& code) {
        // current_ is read at the click, not when the row is built, so earlier choices survive:
        // after "toi" and then "lon", apply_ gets both.
        CaiDat next = current_;
        next.chuDe = code;
        change(next);
    });

    grid->addWidget(rowLabel(QStringLiteral("Màu nhấn"), parent), 1, 0);
    auto* colours = new QHBoxLayout();
    colours->setSpacing(4);
    for (const AccentColour& colour : accentColours()) {
        auto* button = new QToolButton(parent);
        button->setProperty("vaiTro", QStringLiteral("mau"));
        button->setCheckable(true);
        button->setIcon(swatch(QColor(QString::fromLatin1(colour.hex))));
        button->setIconSize(QSize(20, 20));
        button->setToolTip(QString::fromUtf8(colour.ten));
        // The button has only an icon, so a screen reader needs its name from here.
        button->setAccessibleName(QString::fromUtf8(colour.ten));
        const QString code = QString::fromLatin1(colour.ma);
        connect(button, &QToolButton::clicked, this, [this, code] {
            CaiDat next = current_;
            next.mau = code;
            change(next);
        });
        accents_[code] = button;
        colours->addWidget(button);
    }
    colours->addSpacing(8);
    accentName_ = new QLabel(parent);
    colours->addWidget(accentName_);
    colours->addStretch(1);
    grid->addLayout(colours, 1, 1);

    choiceRow(2, QStringLiteral("Cỡ chữ"), fontSizeChoices(), sizes_, [this](const QString& code) {
        CaiDat next = current_;
        next.coChu = code;
        change(next);
    });

    grid->addWidget(rowLabel(QStringLiteral("Hiệu ứng"), parent), 3, 0);
    effects_ = new QCheckBox(
        QStringLiteral("Bật hiệu ứng chuyển sheet, mở hộp thoại, nhấp nháy cảnh báo"), parent);
    connect(effects_, &QCheckBox::clicked, this, [this](bool on) {
        CaiDat next = current_;
        next.hieuUng = on;
        change(next);
    });
    grid->addWidget(effects_, 3, 1);

    // The version and the check for updates.
    grid->addWidget(rowLabel(QStringLiteral("Phiên bản"), parent), 4, 0);
    auto* version = new QFrame(parent);
    version->setObjectName(QStringLiteral("oPhienBan"));
    auto* versionRow = new QHBoxLayout(version);
    versionRow->setContentsMargins(12, 8, 12, 8);
    auto* versionText =
        new QLabel(QStringLiteral("Velor Pro ") + host::applicationVersion(), version);
    versionText->setObjectName(QStringLiteral("phienBanDangDung"));
    versionRow->addWidget(versionText);
    versionRow->addSpacing(12);
    checkResult_ = new QLabel(version);
    checkResult_->setObjectName(QStringLiteral("ketQuaKiemTra"));
    versionRow->addWidget(checkResult_, 1);
    check_ = new QPushButton(QStringLiteral("Kiểm tra cập nhật"), version);
    check_->setAutoDefault(false);
    versionRow->addWidget(check_);
    grid->addWidget(version, 4, 1);
    if (updates_ != nullptr && updates_->available()) {
        connect(check_, &QPushButton::clicked, updates_, &UpdateController::checkByHand);
        connect(updates_, &UpdateController::changed, this, &SettingsDialog::showCheck);
        // Not shown while the offer is open: the offer takes its place.
        connect(updates_, &UpdateController::dialogOpened, this, &DialogFrame::closeFrame);
    } else {
        check_->hide();
    }
    // Shows a state the controller reached before this dialog existed, for which no changed signal
    // will come.
    showCheck();

    QPushButton* defaults = addButton(QStringLiteral("Về mặc định"));
    // CaiDat{} carries the member defaults: "sang", "xanh", "vua" and effects on.
    connect(defaults, &QPushButton::clicked, this, [this] { change(CaiDat{}); });
    done_ = addButton(QStringLiteral("Xong"), true);
    connect(done_, &QPushButton::clicked, this, &DialogFrame::closeFrame);
    // Comes after all the rows, since it needs the button maps, accentName_ and effects_ to be
    // filled in.
    showChoices();
}

// Works from the controller's state alone, so it can run again at any time. A missing controller
// counts as Chua, which is why the cases below that use updates_ need no null test.
void SettingsDialog::showCheck()
{
    using KiemTra = UpdateController::KiemTra;
    const KiemTra state = updates_ != nullptr ? updates_->state() : KiemTra::Chua;
    check_->setEnabled(state != KiemTra::Dang);
    check_->setText(state == KiemTra::Dang ? QStringLiteral("Đang kiểm tra…")
                                           : QStringLiteral("Kiểm tra cập nhật"));
    // Cleared first, so that the error text of a failed check does not linger after a later one
    // succeeds.
    checkResult_->setToolTip({});
    checkResult_->setProperty("loi", state == KiemTra::Loi);
    switch (state) {
    case KiemTra::Chua:
    case KiemTra::Dang:
        checkResult_->clear();
        break;
    case KiemTra::MoiNhat:
        checkResult_->setText(QStringLiteral("Đang dùng bản mới nhất"));
        break;
    case KiemTra::CoBanMoi:
        checkResult_->setText(QStringLiteral("Có bản ") +
                              (updates_->offer() ? updates_->offer()->phienBan : QString()));
        break;
    case KiemTra::Loi:
        checkResult_->setText(QStringLiteral("Chưa kiểm tra được, xem lại kết nối mạng"));
        checkResult_->setToolTip(updates_->error());
        break;
    }
    // Style sheet rules that depend on a property are not evaluated again when it changes; taking
    // the style off and putting it back makes the new value of loi count.
    checkResult_->style()->unpolish(checkResult_);
    checkResult_->style()->polish(checkResult_);
}

void SettingsDialog::openDialog()
{
    open();
    done_->setFocus(Qt::OtherFocusReason);
}

// current_ is replaced first because showChoices() reads it; apply_ comes last, when the controls
// already show the new values. It is called even when next equals current_, and it must hold a
// function, as calling an empty std::function throws.
void SettingsDialog::change(const CaiDat& next)
{
    current_ = next;
    showChoices();
    apply_(current_);
}

// Sets every mark afresh by comparing codes. A code that no button has leaves its row unmarked,
// while accentColour() still supplies a name, that of the default colour.
void SettingsDialog::showChoices()
{
    for (const auto& [code, button] : themes_) {
        button->setChecked(code == current_.chuDe);
    }
    for (const auto& [code, button] : accents_) {
        button->setChecked(code == current_.mau);
    }
    for (const auto& [code, button] : sizes_) {
        button->setChecked(code == current_.coChu);
    }
    accentName_->setText(QString::fromUtf8(accentColour(current_.mau).ten));
    effects_->setChecked(current_.hieuUng);
}

}  // namespace velor::ui
