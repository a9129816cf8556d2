// The duplicate score of one played contract.
#pragma once

#include "bridge/Calls.h"
#include "bridge/Seats.h"

namespace bridge {

// North-South's score of bid (for a doubled or redoubled code only its level
// and denomination count) played by declarer, taking tricks, with doubled 0
// (undoubled), 1 (doubled) or 2 (redoubled) and the declaring side vulnerable
// or not. Pass scores 0; codes that are no contract count as level 0 no trump.
// No rubber bonuses and no honours. Inputs outside their ranges follow the
// same formulas; a result beyond the int range is held at its limit.
int ContractScore(TBid bid, int doubled, handtype declarer, int tricks, bool vulnerable);

}  // namespace bridge
