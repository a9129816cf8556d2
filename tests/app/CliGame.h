// One whole game that the command-line tests convert.
#pragma once

namespace bridge::testing {

inline constexpr const char* kCliGame =
    "[Event \"Cli\"]\n[Board \"1\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n"
    "[Deal \"N:T7.AT65.KQ.T7654 KQ984.K83..QJ983 J62.Q72.JT8752.K A53.J94.A9643.A2\"]\n"
    "[Declarer \"W\"]\n[Contract \"2S\"]\n[Result \"8\"]\n";

}  // namespace bridge::testing
