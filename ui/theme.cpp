/*
 * Turns the user's settings into the look of the whole application. applyTheme() asks whether the
 * system is dark, has coloursFor() settle one set of colours, and passes that set on twice: as a
 * palette, and through styleSheetFor() as a style sheet whose %NAME% marks are filled in. Both
 * come from the same colours, so a new colour usually needs a place in each. Widgets are matched
 * by object name or by the properties vaiTro and loi, so renaming one in the interface code
 * silently loses its style.
 */
#include "ui/theme.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QSettings>

namespace velor::ui {

namespace {

QColor mix(const QColor& a, const QColor& b, double share)
{
    const auto channel = [share](int x, int y) {
        return static_cast<int>(x * (1.0 - share) + y * share + 0.5);
    };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

QString css(const QColor& colour)
{
    // Gives "#rrggbb" and drops any alpha; translucent colours go through rgba().
    return colour.name(QColor::HexRgb);
}

QString rgba(const QColor& colour, double alpha)
{
    // The alpha is written with a decimal point whatever the user's locale, as plain %4 formatting
    // does not follow it; a decimal comma would break the list of values.
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(alpha);
}

}  // namespace

// On Windows each call reads the setting afresh. Elsewhere the first call fixes the answer for the
// life of the process, so it has to happen before applyTheme() installs a palette of its own;
// otherwise the program would be judging its own colours.
bool systemPrefersDark()
{
#ifdef _WIN32
    // Windows keeps the choice of dark applications here; reading it again follows a change.
    const QSettings personalise(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                       "Themes\\Personalize"),
        QSettings::NativeFormat);
    // A missing value reads as 1, which means light.
    return personalise.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
#else
    // Elsewhere the palette the platform gave the program before it set its own tells.
    static const bool dark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    return dark;
#endif
}

ThemeColours coloursFor(const CaiDat& caiDat, bool systemDark)
{
    ThemeColours c;
    // "toi" is dark whatever the system says, "he-thong" follows the system, and any other value
    // ends up light.
    c.dark = caiDat.chuDe == QLatin1String("toi") ||
             (caiDat.chuDe == QLatin1String("he-thong") && systemDark);
    c.accent = QColor(QString::fromLatin1(accentColour(caiDat.mau).hex));
    if (c.dark) {
        c.window = QColor(0x15, 0x19, 0x1e);
        c.panel = QColor(0x1f, 0x25, 0x2c);
        c.column = QColor(0x1a, 0x1f, 0x25);
        c.text = QColor(0xe3, 0xe8, 0xee);
        c.muted = QColor(0x98, 0xa3, 0xb0);
        c.border = QColor(0x33, 0x3c, 0x47);
        // The share belongs to the second colour, so the dark header keeps only 28 percent of the
        // accent; the light theme uses the accent unchanged.
        c.header = mix(c.accent, QColor(0x10, 0x13, 0x17), 0.72);
        c.headerText = QColor(0xe9, 0xee, 0xf4);
        c.selected = mix(c.column, c.accent, 0.35);
        c.status = QColor(0x11, 0x15, 0x1a);
        c.error = QColor(0xf9, 0x70, 0x66);
    } else {
        c.window = QColor(0xee, 0xf1, 0xf5);
        c.panel = QColor(0xff, 0xff, 0xff);
        c.column = QColor(0xf8, 0xf9, 0xfb);
        c.text = QColor(0x1d, 0x27, 0x33);
        c.muted = QColor(0x5d, 0x69, 0x78);
        c.border = QColor(0xd5, 0xdb, 0xe3);
        c.header = c.accent;
        c.headerText = QColor(0xff, 0xff, 0xff);
        // A light column needs less accent than a dark one for the selected row to stand out: a
        // channel of 248 mixed with 100 gives 227.
        c.selected = mix(c.column, c.accent, 0.14);
        c.status = QColor(0xe4, 0xe8, 0xee);
        c.error = QColor(0xb4, 0x23, 0x18);
    }
    return c;
}

QString styleSheetFor(const ThemeColours& c, int fontPx)
{
    // On dark backgrounds the accent is lightened almost halfway to white to stay readable as
    // text: a channel of 100 becomes 170. In the sheet below, the colours of #bangTinh are mostly
    // fixed, so the grid stays a light page in the dark theme too.
    const QString accentText = css(c.dark ? mix(c.accent, QColor(Qt::white), 0.45) : c.accent);
    QString sheet = QStringLiteral(R"(
QWidget { font-size: %FPX%px; color: %TEXT%; }
QWidget:disabled, QMenu::item:disabled { color: %DISABLED%; }
QMainWindow, #noiDung { background: %WINDOW%; }
QToolTip { color: %TEXT%; background: %PANEL%; border: 1px solid %BORDER%; padding: 3px; }

#tieuDe { background: %HEADER%; }
#tieuDe QLabel { color: %HEADERTEXT%; }
#tieuDe #tenSanPham { font-weight: bold; font-size: %FPX2%px; }
#tieuDe QToolButton, #tieuDe QPushButton {
  color: %HEADERTEXT%; background: transparent; border: 1px solid transparent;
  border-radius: 4px; padding: 3px 4px; }
#tieuDe QToolButton:hover, #tieuDe QPushButton:hover { background: rgba(255,255,255,0.16); }
#tieuDe QToolButton:pressed, #tieuDe QPushButton:pressed { background: rgba(0,0,0,0.18); }
#tieuDe QToolButton:disabled, #tieuDe QPushButton:disabled { color: %HEADERDIM%; }
#tieuDe QToolButton[vaiTro="cuaSo"] { border-radius: 0; padding: 4px 9px; }
#tieuDe QToolButton#dong:hover { background: #d92d20; }
#tieuDe QLineEdit, #tieuDe QComboBox {
  color: %TEXT%; background: %PANEL%; border: 1px solid %BORDER%; border-radius: 4px;
  padding: 2px 6px; min-height: 20px; }
#tieuDe QComboBox, #cotTrai QComboBox { padding-right: 20px; }
#tieuDe QComboBox QAbstractItemView { color: %TEXT%; background: %PANEL%; }
QComboBox::drop-down { border: none; width: 18px; }
QComboBox::down-arrow { image: url(:/assets/%ARROW%.xpm); width: 10px; height: 5px; }

#cotTrai { background: %COLUMN%; border-right: 1px solid %BORDER%; }
#cotTrai #tenDuAn { font-weight: bold; font-size: %FPX1%px; padding: 2px 0; }
#cotTrai QLabel#tieuDeHangMuc { color: %MUTED%; font-weight: bold; }
#cotTrai QFrame#ngan { background: %BORDER%; max-height: 1px; min-height: 1px; border: none; }
#cotTrai QPushButton[vaiTro="sheet"] {
  text-align: left; border: none; border-radius: 4px; padding: 4px 8px 4px 22px;
  background: transparent; }
#cotTrai QPushButton[vaiTro="sheet"]:hover { background: %HOVER%; }
#cotTrai QPushButton[vaiTro="sheet"]:checked {
  background: %SELECTED%; color: %ACCENTTEXT%; font-weight: bold; }
#cotTrai QPushButton#themHangMuc {
  border: 1px dashed %BORDER%; border-radius: 4px; padding: 4px 8px; background: %PANEL%; }
#cotTrai QPushButton#themHangMuc:hover { border-color: %ACCENT%; color: %ACCENTTEXT%; }
#cotTrai QComboBox { background: %PANEL%; border: 1px solid %BORDER%; border-radius: 4px;
  padding: 3px 6px; }
#cotTrai QComboBox QAbstractItemView { background: %PANEL%; color: %TEXT%; }

#vungSheet { background: %WINDOW%; }
#trangCho, #trangLoi { background: %PANEL%; border: 1px solid %BORDER%; border-radius: 6px; }
#trangCho QLabel#tieuDeTrang, #trangLoi QLabel#tieuDeTrang {
  font-size: %FPX4%px; font-weight: bold; }
#trangCho QLabel#loiNhan { color: %MUTED%; }
#trangLoi QLabel#loiNhan { color: %ERROR%; }
#tieuDeSheet { font-size: %FPX2%px; font-weight: bold; padding: 2px 0 6px 2px; }

QTableView#bangTinh {
  background: #ffffff; alternate-background-color: #f7f9fb; color: #111111;
  gridline-color: #c9cfd7; border: 1px solid %BORDER%;
  selection-background-color: #dbe8f7; selection-color: #111111; }
QTableView#bangTinh QHeaderView::section {
  background: #eef1f4; color: #222222; border: none; border-right: 1px solid #c9cfd7;
  border-bottom: 1px solid #c9cfd7; padding: 4px; font-weight: bold; }
QTableView#bangTinh QTableCornerButton::section { background: #eef1f4; border: none; }

#thanhTrangThai { background: %STATUS%; border-top: 1px solid %BORDER%; }
#thanhTrangThai QLabel { color: %MUTED%; }
#thanhTrangThai QLabel[loi="true"] { color: %ERROR%; font-weight: bold; }
#thanhTrangThai QLabel#tongTien { color: %TEXT%; }

#nenHopThoai { background: transparent; }
#hopThoai { background: %PANEL%; border: 1px solid %BORDER%; border-radius: 8px; }
#hopThoai QLabel#tieuDeHop { font-size: %FPX3%px; font-weight: bold; }
#hopThoai QLabel#phuDeHop { color: %MUTED%; }
#hopThoai QToolButton#dongHop { border: none; font-size: %FPX4%px; color: %MUTED%; padding: 0 6px; }
#hopThoai QToolButton#dongHop:hover { color: %TEXT%; }
#hopThoai #chanHop { border-top: 1px solid %BORDER%; }
QPushButton {
  background: %PANEL%; border: 1px solid %BORDER%; border-radius: 4px; padding: 5px 14px; }
QPushButton:hover { border-color: %ACCENT%; }
QPushButton:focus { border-color: %ACCENT%; }
QPushButton[vaiTro="chinh"] { background: %ACCENT%; color: #ffffff; border-color: %ACCENT%; }
QPushButton[vaiTro="chinh"]:hover { background: %ACCENTHOVER%; }
QPushButton:disabled, QPushButton[vaiTro="chinh"]:disabled {
  background: %COLUMN%; color: %DISABLED%; border-color: %BORDER%; }
QPushButton[vaiTro="chon"] { padding: 4px 12px; }
QPushButton[vaiTro="chon"]:checked {
  background: %SELECTED%; border-color: %ACCENT%; color: %ACCENTTEXT%; }
QToolButton[vaiTro="mau"] { border: 2px solid transparent; border-radius: 13px; }
QToolButton[vaiTro="mau"]:checked { border-color: %TEXT%; }
QCheckBox { spacing: 6px; }
#hopThoai QLabel#nhanDong { color: %MUTED%; font-weight: bold; }
#hopThoai QFrame#oPhienBan { background: %COLUMN%; border: 1px solid %BORDER%; border-radius: 6px; }
#hopThoai QLabel[loi="true"], #hopThoai QLabel#dongLoi { color: %ERROR%; }
)");
    // Replaces every occurrence of the mark. Both percent signs are part of the search, so %TEXT%
    // does not match inside %HEADERTEXT%, nor %FPX% inside %FPX1%, and the order of the calls does
    // not matter. A mark added to the sheet without a call here would stay in it as it is.
    const auto put = [&sheet](const char* name, const QString& value) {
        sheet.replace(QLatin1Char('%') + QLatin1String(name) + QLatin1Char('%'), value);
    };
    put("FPX1", QString::number(fontPx + 1));
    put("FPX2", QString::number(fontPx + 2));
    put("FPX3", QString::number(fontPx + 3));
    // The number in the name is not the step: FPX4 adds 5, so a base of 13 gives 14, 15, 16 and
    // 18.
    put("FPX4", QString::number(fontPx + 5));
    put("FPX", QString::number(fontPx));
    put("TEXT", css(c.text));
    put("MUTED", css(c.muted));
    put("WINDOW", css(c.window));
    put("PANEL", css(c.panel));
    put("COLUMN", css(c.column));
    put("BORDER", css(c.border));
    put("HEADERTEXT", css(c.headerText));
    put("HEADERDIM", rgba(c.headerText, 0.45));
    // The colour rule for every widget would otherwise draw disabled items like enabled ones.
    put("DISABLED", rgba(c.text, 0.42));
    put("HEADER", css(c.header));
    put("SELECTED", css(c.selected));
    // Translucent, so the hover tint works over whatever lies beneath; the dark theme needs a
    // stronger one to be noticed.
    put("HOVER", rgba(c.accent, c.dark ? 0.18 : 0.08));
    put("ACCENTTEXT", accentText);
    // A factor of 112 divides the brightness by 1.12, slightly darker than the button at rest.
    put("ACCENTHOVER", css(c.accent.darker(112)));
    put("ACCENT", css(c.accent));
    put("STATUS", css(c.status));
    put("ERROR", css(c.error));
    // The arrow is a picture and cannot take a colour from the sheet, so each theme names its own
    // file.
    put("ARROW", c.dark ? QStringLiteral("mui-ten-toi") : QStringLiteral("mui-ten-sang"));
    return sheet;
}

void applyTheme(QApplication& app, const CaiDat& caiDat)
{
    // The system is asked before setPalette() below, as systemPrefersDark() may read the
    // application's palette.
    const ThemeColours colours = coloursFor(caiDat, systemPrefersDark());
    QPalette palette;
    palette.setColor(QPalette::Window, colours.window);
    palette.setColor(QPalette::WindowText, colours.text);
    palette.setColor(QPalette::Base, colours.panel);
    palette.setColor(QPalette::AlternateBase, colours.column);
    palette.setColor(QPalette::Text, colours.text);
    palette.setColor(QPalette::Button, colours.panel);
    palette.setColor(QPalette::ButtonText, colours.text);
    palette.setColor(QPalette::Highlight, colours.accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, colours.panel);
    palette.setColor(QPalette::ToolTipText, colours.text);
    palette.setColor(QPalette::PlaceholderText, colours.muted);
    // Setting a role without a group sets it for all groups, so the disabled colours must come
    // after the general ones or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, colours.muted);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, colours.muted);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colours.muted);
    app.setPalette(palette);
    // Starts from the current font to keep its family. The size is absolute, so applying the theme
    // again does not add up.
    QFont font = app.font();
    font.setPixelSize(fontPixelSize(caiDat.coChu));
    app.setFont(font);
    // The sheet states the same pixel size as the font, so text measured from either one agrees.
    app.setStyleSheet(styleSheetFor(colours, fontPixelSize(caiDat.coChu)));
}

}  // namespace velor::ui
