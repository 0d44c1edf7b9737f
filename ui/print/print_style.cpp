/*
 * Returns one constant Qt style sheet whose rules match widgets by object name, so renaming a
 * widget silently drops its look.
 */
#include "ui/print/print_style.h"

namespace velor::ui {

QString printStyleSheet()
{
    // The dangXem and sai selectors test dynamic properties. Qt doesn't re-evaluate them when a
    // property changes, so the widget has to be polished again afterwards. Colours from palette()
    // follow the theme; the hex and rgba ones stay fixed.
    return QStringLiteral(R"(
QLabel#ghiChuIn, QLabel#chuGiaiHangMuc, QLabel#soTrangSheet, QLabel#moTaTrang {
  color: palette(mid); }
QLabel#canhBaoIn { color: #b45309; }
QLabel#loiIn { color: #c0392b; font-weight: bold; background: rgba(192,57,43,0.08);
  border: 1px solid rgba(192,57,43,0.35); border-radius: 4px; padding: 4px 6px; }
QLabel#dauCotHangMuc { font-weight: bold; }
QPushButton#lenhNho { border: none; background: transparent; color: palette(highlight);
  padding: 2px 4px; }
QPushButton#lenhNho:hover { text-decoration: underline; }
QPushButton#tenSheetIn { border: none; background: transparent; text-align: left;
  padding: 3px 6px; border-radius: 3px; }
QPushButton#tenSheetIn:hover { background: rgba(127,127,127,0.12); }
QPushButton#tenSheetIn[dangXem="true"] { background: palette(highlight);
  color: palette(highlighted-text); }
QLineEdit#daiTrang[sai="true"] { border: 1px solid #c0392b; background: rgba(192,57,43,0.06); }
QScrollArea#khungXem { background: #8a929c; border: 1px solid rgba(0,0,0,0.2);
  border-radius: 4px; }
QScrollArea#khungXem > QWidget > QWidget { background: #8a929c; }
QLabel#giayXem { background: transparent; color: #f4f6f8; }
)");
}

}  // namespace velor::ui
