#pragma once

// The answer of a host command: a value, or the ready-to-show text of its failure.

#include <optional>
#include <utility>
#include <variant>

#include <QString>

namespace velor::host {

// A command that answers nothing useful answers this.
using KhongCo = std::monostate;

template <class T>
class KetQua {
public:
    KetQua() : state_(T{}) {}
    static KetQua thanhCong(T value) { return KetQua(std::in_place_index<0>, std::move(value)); }
    static KetQua thatBai(QString message)
    {
        return KetQua(std::in_place_index<1>, std::move(message));
    }

    bool ok() const { return state_.index() == 0; }
    // Only when ok().
    const T& giaTri() const { return std::get<0>(state_); }
    // Empty when ok().
    QString loi() const { return ok() ? QString() : std::get<1>(state_); }

private:
    template <std::size_t I, class V>
    KetQua(std::in_place_index_t<I> index, V&& value) : state_(index, std::forward<V>(value))
    {
    }
    std::variant<T, QString> state_;
};

// Commands that answer text or nothing (mo_tam, doc_gia, the save-location dialogs).
using KetQuaVanBan = KetQua<std::optional<QString>>;
using KetQuaRong = KetQua<KhongCo>;

// The answer of a command whose work reports its failure as a text, empty when it went well.
inline KetQuaRong tuLoi(const QString& loi)
{
    return loi.isEmpty() ? KetQuaRong::thanhCong({}) : KetQuaRong::thatBai(loi);
}

}  // namespace velor::host
