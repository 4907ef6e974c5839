#include "screens/screen_set.h"

#include "screens/main_form.h"

namespace tabloria {

TScreenSet::TScreenSet(TIOObj& io, TEngine& engine, TMainForm& main_form)
    : io_(io), engine_(engine), main_(main_form) {}

}  // namespace tabloria
