// Default contents of new records and of newly created single-record files.
#pragma once

#include "common/dates.h"
#include "data/records.h"

namespace tabloria {

// Fill a record of a list kind with its defaults; No and RecNo are set by the caller (NewRecord).
void InitRecord(ProgType& r, const Date& today);
void InitRecord(LessonType& r);
void InitRecord(ClssType& r);
void InitRecord(StudentType& r);
void InitRecord(RoomType& r);
void InitRecord(TeacherType& r);
void InitRecord(CommonType& r);

void InitTable(TableType& t);
void InitOptions(OptionType& o);
void InitGlobal(GlobalType& g);

}  // namespace tabloria
