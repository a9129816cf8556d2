// pbnforqv-solver: libdds behind a socket. The program that starts it
// passes its end of a stream socket as standard input and sends requests
// (bridge/SolverProtocol.h) until it closes the socket; then this ends.
// It is no command for a user: run by hand, it reads nothing it understands
// and stops.
#include <dds/dll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "bridge/SolverProtocol.h"

// dll.h defines INT8 as a macro on Linux; nothing of ours may see it.
#undef INT8

namespace {

using namespace bridge::solver;

constexpr int kChannel = STDIN_FILENO;
constexpr int kNoParCalculation = -1;
constexpr int kSolved = 1;

static_assert(kGroupSize == MAXNOOFTABLES);
static_assert(kDealBytes == sizeof(ddTableDealPBN::cards));

// libdds sizes its threads on loading; asking once more with 0 is what its
// documentation recommends on Linux before the first solve, unless a number
// was asked for already.
bool threadsChosen = false;

void PrepareThreads() {
  if (threadsChosen) return;
  SetMaxThreads(0);
  threadsChosen = true;
}

Greeting GreetingNow() {
  DDSInfo info{};
  GetDDSInfo(&info);
  return Greeting{kProtocolVersion, info.noOfThreads};
}

Answer AnswerOf(const ddTableResults& table) {
  Answer answer;
  answer.solved = kSolved;
  for (int strain = 0; strain < DDS_STRAINS; ++strain) {
    for (int seat = 0; seat < DDS_HANDS; ++seat) answer.table[strain][seat] = table.resTable[strain][seat];
  }
  return answer;
}

Answer Refusal(int code) {
  Answer answer;
  ErrorMessage(code, answer.problem);
  answer.problem[kProblemBytes - 1] = '\0';
  return answer;
}

Answer SolveOne(const DealRecord& record) {
  ddTableDealPBN deal{};
  std::memcpy(deal.cards, record.cards, kDealBytes);
  deal.cards[kDealBytes - 1] = '\0';
  ddTableResults table{};
  const int code = CalcDDtablePBN(deal, &table);
  return code == RETURN_NO_FAULT ? AnswerOf(table) : Refusal(code);
}

// The working structures of one group call are large (about 50 KB); they
// live on the heap, once for the process.
struct GroupBuffers {
  ddTableDealsPBN deals{};
  ddTablesRes results{};
  allParResults par{};
};

// A group that libdds refuses as a whole is solved deal by deal, so one bad
// deal costs only its own table.
void SolveGroup(const std::vector<DealRecord>& records, GroupBuffers& buffers,
                std::vector<Answer>& answers) {
  buffers.deals.noOfTables = static_cast<int>(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::memcpy(buffers.deals.deals[i].cards, records[i].cards, kDealBytes);
    buffers.deals.deals[i].cards[kDealBytes - 1] = '\0';
  }
  int allDenominations[DDS_STRAINS] = {0, 0, 0, 0, 0};
  const int code = CalcAllTablesPBN(&buffers.deals, kNoParCalculation, allDenominations,
                                    &buffers.results, &buffers.par);
  for (std::size_t i = 0; i < records.size(); ++i) {
    answers[i] = code == RETURN_NO_FAULT ? AnswerOf(buffers.results.results[i]) : SolveOne(records[i]);
  }
}

// One request and its answer; false when the socket is closed or the
// request makes no sense, which ends the process.
bool Serve(GroupBuffers& buffers) {
  RequestHeader request;
  if (!ReceiveAll(kChannel, &request, sizeof request)) return false;
  switch (request.kind) {
    case Request::Hello: {
      const Greeting greeting = GreetingNow();
      return SendAll(kChannel, &greeting, sizeof greeting);
    }
    case Request::Threads: {
      SetMaxThreads(std::max(0, request.argument));
      threadsChosen = true;
      const Greeting greeting = GreetingNow();
      return SendAll(kChannel, &greeting, sizeof greeting);
    }
    case Request::SolveOne:
    case Request::SolveGroup: {
      const std::size_t most = request.kind == Request::SolveOne ? 1 : kGroupSize;
      if (request.count == 0 || request.count > most) return false;
      std::vector<DealRecord> records(request.count);
      if (!ReceiveAll(kChannel, records.data(), records.size() * sizeof(DealRecord))) return false;
      PrepareThreads();
      std::vector<Answer> answers(records.size());
      if (request.kind == Request::SolveOne) {
        answers[0] = SolveOne(records[0]);
      } else {
        SolveGroup(records, buffers, answers);
      }
      return SendAll(kChannel, answers.data(), answers.size() * sizeof(Answer));
    }
  }
  return false;
}

}  // namespace

int main() {
  // Whatever else the starting program had open without close-on-exec (a
  // file it is writing, say) is none of the solver's business.
  closefrom(STDERR_FILENO + 1);
  auto buffers = std::make_unique<GroupBuffers>();
  while (Serve(*buffers)) {
  }
  return 0;
}
