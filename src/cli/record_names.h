// How tabloria-cli's arguments name the records an assignment works on. A result of 0 means none.
#pragma once

#include <string_view>

#include "data/io_obj.h"

namespace tabloria::cli {

// The first teacher (list order) named exactly so.
int TeacherNoByName(const TIOObj& io, std::string_view name);

// A teacher (room): its exact name, else the name written in upper case (the lists keep names in
// upper case), else its record number as `dump` shows it ("No"). A name wins over a number, so
// a room called "101" is found by its name.
int TeacherByNameOrNo(const TIOObj& io, std::string_view text);
int RoomByNameOrNo(const TIOObj& io, std::string_view text);

// A group: "LESSON/N" for the lesson's group N as the lists and reports number them ("RESİM-2"
// there is "RESİM/2" here); digits alone for the group's record number as `dump --kind groups`
// shows it ("No"); or the lesson's name alone when the lesson has exactly one group. The lesson is
// found like a teacher, by its exact or upper-case name.
int GroupByKey(const TIOObj& io, std::string_view text);

// The forms GroupByKey takes, for a refusal's message.
inline constexpr const char* kGroupForms =
    "Grubu DERS/N (dersin N. grubu), tek grubu olan dersin adıyla ya da kayıt numarasıyla yazın.";

}  // namespace tabloria::cli
