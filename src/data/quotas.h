// Quotas: a lesson's SX students dealt out one at a time to its groups in list order, so that the
// quotas of one lesson differ by at most one and the first SX mod k groups hold the larger share.
#pragma once

#include "data/io_obj.h"

namespace tabloria {

void RecomputeQuotas(TIOObj& io, int group);
void RecomputeAllQuotas(TIOObj& io);

// Share of the position-th (0-based) of k groups when total students are dealt out.
inline int QuotaShare(int total, int k, int position) {
  if (k <= 0 || total <= 0) return 0;
  return total / k + (position < total % k ? 1 : 0);
}

}  // namespace tabloria
