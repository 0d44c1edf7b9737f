/*
 * Keeps the switched-on view keys of all sheets in one JSON object in local storage, with an array
 * of strings under each sheet id. Reading picks out one sheet's array, while storing reads the
 * whole object, replaces that sheet's entry and writes everything back, so the other sheets keep
 * theirs.
 */
#include "ui/view_settings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ui/local_storage.h"

namespace velor::ui {

namespace {

QString sheetKey(std::string_view sheetId)
{
    return QString::fromUtf8(sheetId.data(), static_cast<qsizetype>(sheetId.size()));
}

QJsonObject storedViewObject()
{
    const std::optional<QString> text = storedViewSettingsText();
    // Malformed JSON parses to a null document, whose object() is empty, so it reads like missing
    // storage.
    return text ? QJsonDocument::fromJson(text->toUtf8()).object() : QJsonObject();
}

}  // namespace

std::optional<QString> storedViewSettingsText()
{
    return readStored(QString::fromLatin1(kViewSettingsKey));
}

std::vector<std::string> storedViewSettings(std::string_view sheetId)
{
    std::vector<std::string> on;
    const QJsonValue keys = storedViewObject().value(sheetKey(sheetId));
    // A missing sheet or a value that is not an array gives an empty array here, hence no keys.
    for (const QJsonValue& key : keys.toArray()) {
        if (key.isString()) {
            on.push_back(key.toString().toStdString());
        }
    }
    return on;
}

void storeViewSettings(std::string_view sheetId, const std::vector<std::string>& on)
{
    QJsonObject all = storedViewObject();
    QJsonArray keys;
    for (const std::string& key : on) {
        keys.append(QString::fromStdString(key));
    }
    all.insert(sheetKey(sheetId), keys);
    // A setting that cannot be kept only lasts until the window closes.
    writeStored(QString::fromLatin1(kViewSettingsKey),
                QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact)));
}

}  // namespace velor::ui
