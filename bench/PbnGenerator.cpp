/*
 * Builds PBN game records as text lines and, on request, joins them with CR LF. Each game's deal
 * is the index game / tables, and its hands come from an mt19937 shuffle seeded with seed + deal,
 * so every table of a deal gets the same cards. AddGame writes one game: tags, an auction from
 * ChooseAuction, a play, an optimum table and a closing blank line. All of these are derived from
 * the deal and table numbers alone.
 */
#include "PbnGenerator.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

namespace bridge {

namespace {

constexpr std::array<char, 4> kSeats{'N', 'E', 'S', 'W'};
constexpr std::array<char, 4> kSuits{'S', 'H', 'D', 'C'};
constexpr std::array<const char*, 5> kDenominations{"C", "D", "H", "S", "NT"};
constexpr const char* kRanks = "AKQJT98765432";
constexpr std::array<const char*, 4> kVulnerable{"None", "NS", "EW", "All"};
// Names from real clubs' files: marks the code page holds, letters it holds
// only without their marks, and plain ASCII.
constexpr std::array<const char*, 8> kPlayers{
    "Jürgen Weiß",  "Åsa Öberg", "Zoë Lefèvre", "Łukasz Żak",
    "José Núñez",   "Ann Smith", "Bo Li",       "Siobhán Ó Dálaigh"};

// Card c (0-51): suit c / 13 in the order of kSuits, rank kRanks[c % 13].
using Hands = std::array<std::array<int, 13>, 4>;

Hands Shuffle(unsigned seed) {
  std::array<int, 52> cards{};
  std::iota(cards.begin(), cards.end(), 0);
  std::mt19937 rng(seed);
  std::shuffle(cards.begin(), cards.end(), rng);
  // Hand h takes shuffled cards 13h to 13h+12. Sorting puts spades first and, since rank 0 is the
  // ace, each suit high to low. DealText and AddPlay rely on that order.
  Hands hands{};
  for (int h = 0; h < 4; ++h) {
    std::copy_n(cards.begin() + 13 * h, 13, hands[h].begin());
    std::sort(hands[h].begin(), hands[h].end());
  }
  return hands;
}

std::string DealText(const Hands& hands) {
  std::string text = "N:";
  for (int h = 0; h < 4; ++h) {
    if (h) text += ' ';
    for (int suit = 0; suit < 4; ++suit) {
      // A void suit leaves two dots side by side, as PBN writes it.
      if (suit) text += '.';
      for (int c : hands[h])
        if (c / 13 == suit) text += kRanks[c % 13];
    }
  }
  return text;
}

std::string Card(int c) { return {kSuits[c / 13], kRanks[c % 13]}; }

// Five bids to a level: 0 gives 1C, 4 gives 1NT, 5 gives 2C, 8 gives 2S.
std::string Bid(int i) { return std::to_string(i / 5 + 1) + kDenominations[i % 5]; }

struct Table {
  int bids;      // 4 to 9 bids: 10 to 20 calls
  int declarer;  // seat index
};

// North and South bid upwards one step at a time while East and West pass;
// the declarer is the first of them to name the final denomination.
Table ChooseAuction(int deal, int table) {
  Table t{};
  // Deal 2 at table 1: (14 + 3) % 6 = 5, so 9 bids. The last is Bid(8) = 2S; its denomination
  // index 3 is odd, so South declares.
  t.bids = 4 + (deal * 7 + table * 3) % 6;
  // Bid i is North's when i is even, since calls go N E S W and East and West only pass.
  // Denomination d is first named by bid d.
  t.declarer = ((t.bids - 1) % 5) % 2 == 0 ? 0 : 2;
  return t;
}

// The opening bid and the second bid carry notes.
void AddAuction(std::vector<std::string>& out, const Table& t) {
  std::vector<std::string> calls;
  for (int i = 0; i < t.bids; ++i) {
    calls.push_back(i == 0 ? Bid(i) + " =1=" : i == 1 ? Bid(i) + " =2=" : Bid(i));
    calls.push_back("Pass");
  }
  // After the last bid's own Pass, these two make three passes in a row, so there are 2 x bids + 2
  // calls.
  calls.push_back("Pass");
  calls.push_back("Pass");
  out.push_back("[Auction \"N\"]");
  // Four calls to a line; the last line may hold fewer.
  for (std::size_t i = 0; i < calls.size(); i += 4) {
    std::string line;
    for (std::size_t k = i; k < std::min(calls.size(), i + 4); ++k) line += calls[k] + " ";
    out.push_back(line);
  }
  out.push_back("[Note \"1:Strong, artificial\"]");
  out.push_back("[Note \"2:Transfer — 5+ ♠\"]");
}

void AddPlay(std::vector<std::string>& out, const Hands& hands, int declarer) {
  // The opening lead comes from the seat after the declarer in N E S W order.
  const int leader = (declarer + 1) % 4;
  out.push_back(std::string("[Play \"") + kSeats[leader] + "\"]");
  for (int trick = 0; trick < 13; ++trick) {
    std::string line;
    // Trick t is each hand's t-th card in sorted order, listed from the leader round the table.
    for (int k = 0; k < 4; ++k) line += Card(hands[(leader + k) % 4][trick]) + " ";
    out.push_back(line);
  }
  out.push_back("*");
}

void AddOptimumTable(std::vector<std::string>& out, int deal) {
  out.push_back("[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]");
  for (int seat : {0, 2, 1, 3})
    for (int d = 4; d >= 0; --d) {
      const int ns = (deal * 5 + d * 3) % 14;
      // East and West get 13 minus North-South's tricks, so both sides always total 13.
      const int tricks = seat % 2 == 0 ? ns : 13 - ns;
      out.push_back(std::string(1, kSeats[seat]) + " " + kDenominations[d] + " " +
                    std::to_string(tricks));
    }
}

void AddGame(std::vector<std::string>& out, const Hands& hands, int deal, int table, int tables) {
  const Table t = ChooseAuction(deal, table);
  const std::string board = std::to_string(deal + 1);
  out.push_back(tables <= 2 ? "[Event \"Generated Teams\"]" : "[Event \"Generated Pairs\"]");
  out.push_back("[Site \"Bench Club\"]");
  out.push_back("[Date \"2024.01.15\"]");
  out.push_back("[Board \"" + board + "\"]");
  int s = 0;
  for (const char* seat : {"West", "North", "East", "South"}) {
    // Names turn with deal, table and seat, so neighbouring games seat different players.
    const char* name = kPlayers[static_cast<std::size_t>(deal + table * 3 + s++) % kPlayers.size()];
    out.push_back(std::string("[") + seat + " \"" + name + " " + std::to_string(table) + "\"]");
  }
  out.push_back("[Dealer \"N\"]");  // the auction below starts with North
  out.push_back(std::string("[Vulnerable \"") + kVulnerable[deal % 4] + "\"]");
  out.push_back("[Deal \"" + DealText(hands) + "\"]");
  out.push_back(tables <= 2 ? "[Scoring \"IMP\"]" : "[Scoring \"MP\"]");
  out.push_back(std::string("[Declarer \"") + kSeats[t.declarer] + "\"]");
  out.push_back("[Contract \"" + Bid(t.bids - 1) + "\"]");
  // Level + 6: the contract is always made exactly.
  out.push_back("[Result \"" + std::to_string((t.bids - 1) / 5 + 7) + "\"]");
  // One table writes neither Room nor Table.
  if (tables == 2) out.push_back(table == 0 ? "[Room \"Open\"]" : "[Room \"Closed\"]");
  if (tables > 2) out.push_back("[Table \"" + std::to_string(table + 1) + "\"]");
  // Deals 0, 3 and 6 score 0, 150 and 300.
  if (deal % 3 == 0) out.push_back("[Score \"NS " + std::to_string(50 * (deal % 9)) + "\"]");
  out.push_back("{Board " + board + ": a quiet auction to a sound contract — ♥ lead.}");
  AddAuction(out, t);
  AddPlay(out, hands, t.declarer);
  out.push_back("; the defence could not do better");
  AddOptimumTable(out, deal);
  out.push_back("");
}

}  // namespace

std::vector<std::string> GeneratePbnLines(const PbnGeneratorOptions& options) {
  std::vector<std::string> out{"% PBN 2.1", "% EXPORT", "% Generated for benchmarks"};
  // A tablesPerDeal below 1 counts as 1.
  const int tables = std::max(1, options.tablesPerDeal);
  for (int game = 0; game < options.games; ++game) {
    // With 10 games at 4 tables, deals run 0,0,0,0,1,1,1,1,2,2, so the last deal is short.
    const int deal = game / tables;
    AddGame(out, Shuffle(options.seed + static_cast<unsigned>(deal)), deal, game % tables, tables);
  }
  return out;
}

std::string GeneratePbnText(const PbnGeneratorOptions& options) {
  std::string text;
  for (const auto& line : GeneratePbnLines(options)) {
    text += line;
    // The blank line closing each game also gets CR LF.
    text += "\r\n";
  }
  return text;
}

}  // namespace bridge
