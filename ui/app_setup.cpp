#include "ui/app_setup.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QTranslator>

#include "host/app_identity.h"
#include "host/desktop_host.h"
#include "ui/wheel_guard.h"

namespace velor::ui {

namespace {

constexpr const char* kInterfaceFamily = "Liberation Sans";

}  // namespace

void prepareApplication(QApplication& app)
{
    host::applyIdentity();
    QApplication::setApplicationDisplayName(QString::fromLatin1(host::kWindowTitle));
    // The installed menu entry and icon (desktop/), so that the desktop groups the window under
    // them.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(host::kDesktopId));
    QApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(host::kDesktopId)));
    WheelGuard::install(app);
    // Qt's own dialogs and menus (file dialog, message boxes, text box menus) speak Vietnamese
    // too; Qt ships no Vietnamese, the program carries its own.
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QStringLiteral(":/translations/qtbase_vi.qm"))) {
        QCoreApplication::installTranslator(qtTexts);
    }
    // The fonts travel with the program, so the window looks the same on every machine.
    const QDir fonts(QStringLiteral(":/assets/fonts"));
    for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        QFontDatabase::addApplicationFont(fonts.filePath(name));
    }
    // Cambria's stand-in lacks many Vietnamese letters; these have them all.
    QFont::insertSubstitution(QStringLiteral("Cambria"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    QFont font(QString::fromLatin1(kInterfaceFamily));
    font.setPixelSize(13);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
}

std::optional<QString> chooseSaveLocation(QWidget* window, const host::SaveDialog& dialog)
{
    QFileDialog chooser(window, dialog.tieuDe);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    // Qt reads the patterns from the parentheses, as in "Excel (*.xlsx)".
    chooser.setNameFilter(dialog.tenLoai + QStringLiteral(" (") + dialog.mau + u')');
    // Added only when the typed name has no suffix: with "xlsx", "bang" becomes "bang.xlsx".
    chooser.setDefaultSuffix(dialog.duoiMacDinh);
    chooser.selectFile(dialog.tenGoiY);
    // Cancelling gives nullopt, so the caller can tell it from a chosen path.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return chooser.selectedFiles().constFirst();
}

QString startupFailureText(const QString& cause)
{
    return QStringLiteral("không khởi động được ứng dụng: ") + cause;
}

}  // namespace velor::ui
