// SessionProbe: the working tables and the search behind a preparation session, for tests that
// check what a run or a hand action did to them. Front ends reach the session only through its
// own members.
#pragma once

#include "app/preparation_session.h"
#include "engine/search_state.h"

namespace tabloria {

struct SessionProbe {
  static TEngine& Engine(PreparationSession& s) { return s.engine_; }
  static TSearch& Search(PreparationSession& s) { return *s.search_; }
};

}  // namespace tabloria
