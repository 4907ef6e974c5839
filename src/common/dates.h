// Calendar dates as the data files hold them: TDateTime counts days since 1899-12-30.
#pragma once

namespace tabloria {

struct Date {
  int year;
  int month;  // 1..12
  int day;    // 1..31
};

// Today's date in the local time zone.
Date Today();

// Whole days since 1899-12-30 as a double (the TDateTime of the date at midnight).
double ToDateTime(const Date& d);

// The date part of a TDateTime.
Date FromDateTime(double dt);

}  // namespace tabloria
