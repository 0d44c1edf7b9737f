/*
 * Turns a frame code into line rectangles and a picture name, and settles which code a document
 * uses. Validity rests on the piece tables: a code is known when it is "khong" or has lines there.
 * Choosing and resolving share one fallback, the remembered default and then "k01", so both need
 * the same remembered value for a choice to read back as made.
 */
#include "sheets/page_frame.h"

#include <span>

namespace velor::sheets {
namespace {

struct Piece {
    double x, y, w, h;
};

constexpr Piece kK01[] = {
    {12, 12, 2746, 5}, {12, 1883, 2746, 5}, {12, 12, 5, 1876}, {2753, 12, 5, 1876}};
constexpr Piece kK11[] = {
    {224, 38.5, 2322, 5}, {224, 1856.5, 2322, 5}, {38.5, 224, 5, 1452}, {2726.5, 224, 5, 1452}};
constexpr Piece kK17[] = {
    {25.8, 25.8, 106.6, 3.1},     {2637.6, 25.8, 106.6, 3.1},   {25.8, 1871.1, 106.6, 3.1},
    {2637.6, 1871.1, 106.6, 3.1}, {35.8, 36.5, 213.2, 2.3},     {2521.1, 36.5, 213.2, 2.3},
    {35.8, 1861.2, 213.2, 2.3},   {2521.1, 1861.2, 213.2, 2.3}, {35.8, 35.8, 3.1, 203.2},
    {2731.2, 35.8, 3.1, 203.2},   {35.8, 1661, 3.1, 203.2},     {2731.2, 1661, 3.1, 203.2},
    {25.8, 25.8, 3.1, 107.3},     {2741.1, 25.8, 3.1, 107.3},   {25.8, 1766.8, 3.1, 107.3},
    {2741.1, 1766.8, 3.1, 107.3}, {228, 36.5, 752, 2.3},        {228, 1861.2, 752, 2.3},
    {1790, 36.5, 752, 2.3},       {1790, 1861.2, 752, 2.3},     {36.5, 228, 2.3, 1444},
    {2731.2, 228, 2.3, 1444}};
constexpr Piece kK23[] = {
    {169, 15.5, 2432, 5}, {169, 1879.5, 2432, 5}, {15.5, 192, 5, 1516}, {2749.5, 192, 5, 1516}};
constexpr Piece kK25[] = {
    {236, 15.5, 2298, 5}, {236, 1879.5, 2298, 5}, {15.5, 234, 5, 1432}, {2749.5, 234, 5, 1432}};

// The spans point into the constant tables above and stay valid for the whole run. Empty means
// either "khong" or an unknown code, which maKhungHopLe tells apart.
std::span<const Piece> piecesOf(std::string_view code)
{
    if (code == "k01") {
        return kK01;
    }
    if (code == "k11") {
        return kK11;
    }
    if (code == "k17") {
        return kK17;
    }
    if (code == "k23") {
        return kK23;
    }
    if (code == "k25") {
        return kK25;
    }
    return {};
}

}  // namespace

// Keeps its own list of codes, so a frame added to piecesOf also needs its picture here and its
// entry in cacKhung.
std::string_view tepAnhKhung(std::string_view code)
{
    if (code == "k01") {
        return "khung-01-net-lien.svg";
    }
    if (code == "k11") {
        return "khung-11-goc-la-baroque.svg";
    }
    if (code == "k17") {
        return "khung-17-goc-hoa-van-cham.svg";
    }
    if (code == "k23") {
        return "khung-23-goc-net-luon.svg";
    }
    if (code == "k25") {
        return "khung-25-goc-hoa-hong.svg";
    }
    return {};
}

bool maKhungHopLe(std::string_view code)
{
    return code == "khong" || !piecesOf(code).empty();
}

std::vector<ManhKhung> hinhKhung(std::string_view code, double width, double height)
{
    // The axes scale separately, so line thickness stretches with the box. Over 1385 by 950 both
    // factors are 0.5, and the first piece of "k01" becomes {6, 6, 1373, 2.5}.
    const double sx = width / kRongKhungMau;
    const double sy = height / kCaoKhungMau;
    std::vector<ManhKhung> pieces;
    for (const Piece& piece : piecesOf(code)) {
        pieces.push_back({piece.x * sx, piece.y * sy, piece.w * sx, piece.h * sy});
    }
    return pieces;
}

std::string maKhungCua(const json::Value& setting)
{
    const std::string* code = setting.get("mau").asString();
    return code != nullptr && maKhungHopLe(*code) ? *code : std::string();
}

std::string khungHieuLuc(const json::Value& duAn, const json::Value& remembered)
{
    // "khong" is a valid, non-empty code, so a document that chose no frame stops here instead of
    // taking the default.
    if (std::string code = maKhungCua(duAn.get("khungVien")); !code.empty()) {
        return code;
    }
    if (std::string code = maKhungCua(remembered); !code.empty()) {
        return code;
    }
    return "k01";
}

std::span<const MauKhung> cacKhung()
{
    static constexpr MauKhung kCac[] = {
        {"khong", "Không viền"},   {"k01", "Nét liền"},
        {"k11", "Góc lá Baroque"}, {"k17", "Góc hoa văn chấm, cuộn kép"},
        {"k23", "Góc nét lượn"},   {"k25", "Góc hoa hồng"}};
    return kCac;
}

json::Value chonKhung(const json::Value& duAn, std::string_view code, const json::Value& remembered)
{
    const json::Object* root = duAn.asObject();
    if (root == nullptr || !maKhungHopLe(code)) {
        return duAn;
    }
    std::string fallback = maKhungCua(remembered);
    if (fallback.empty()) {
        fallback = "k01";
    }
    // With "k11" remembered, choosing "k11" removes the setting, while choosing "k01" must be
    // stored or "k11" would come back.
    if (code == fallback) {
        return root->erase("khungVien");
    }
    return root->set("khungVien", json::Object{{"mau", code}, {"mauSac", "goc"}});
}

}  // namespace velor::sheets
