#pragma once

// The left column ("Bảng biểu"): the project name, the sheet groups, the work item selector and
// "Thêm hạng mục". Which groups are open is remembered on this machine.

#include <map>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "core/document/json.h"

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velor::ui {

class GroupHeader;
class WorkItemListModel;

// Group name -> open. Nothing readable stored gives "Tổng hợp công trình" and "Dự toán" open.
std::map<QString, bool> readOpenGroups(const std::optional<QString>& stored);
QString writeOpenGroups(const std::map<QString, bool>& open);

class LeftColumn : public QWidget {
    Q_OBJECT

public:
    explicit LeftColumn(QWidget* parent = nullptr);

    void showDocument(const json::Value& duAn, const QString& sheetId, const QString& hangMucId);
    // Sheets whose values changed elsewhere, each with its tooltip; they and their closed groups
    // carry "!".
    void setChangedSheets(const std::map<QString, QString>& tips);
    void setProjectIconColour(const QColor& colour);

    bool isGroupOpen(const QString& group) const;
    void toggleGroup(const QString& group);
    QPushButton* sheetButton(const QString& id) const;
    GroupHeader* groupHeader(const QString& group) const;

signals:
    void sheetChosen(const QString& id);
    void workItemChosen(const QString& id);
    void addWorkItemRequested();

private:
    struct Group {
        QString name;
        GroupHeader* header = nullptr;
        QWidget* sheets = nullptr;
        std::vector<QString> ids;
    };

    void addGroup(QVBoxLayout* column, std::size_t index);
    void refreshGroups();

    QLabel* projectIcon_ = nullptr;
    QLabel* projectName_ = nullptr;
    QComboBox* workItems_ = nullptr;
    WorkItemListModel* workItemModel_ = nullptr;
    std::vector<Group> groups_;
    std::map<QString, QPushButton*> buttons_;
    std::map<QString, bool> open_;
    std::map<QString, QString> changed_;
    QString shownItem_;
};

}  // namespace velor::ui
