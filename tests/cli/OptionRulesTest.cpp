// The rules every quenlo-cli command shares: how options, "--", "-" and
// --help are read, how a mistake is worded, and that --help lists every
// option the command accepts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "support/JwwBuilder.h"

namespace quenlo {
namespace {

using namespace test;

class OptionRulesTest : public CliFolderTest {
 protected:
  OptionRulesTest() : CliFolderTest("quenlo_option_rules") {}

  struct Command {
    std::string name;
    std::vector<std::string> options;  // every option it accepts
    std::string valueOption;           // one that takes a value
    // Around one file operand, what makes a run of the command otherwise
    // complete, so that the operand is the only thing it can complain of.
    std::vector<std::string> before, after;
  };

  std::vector<Command> Commands() {
    JwwBuilder b(600);
    b.Header().Count(0).Count(0);
    const std::string good = Write("good.jww", b.bytes());
    const std::string png = (dir_ / "out.png").string();
    const std::string out = (dir_ / "out.jww").string();
    return {
        {"info", {}, "", {}, {}},
        {"render",
         {"-o", "--output", "--size", "--color1", "--color2", "--opacity1", "--opacity2", "--view",
          "--highlight", "--palette", "--tolerance"},
         "--size",
         {"-o", png},
         {}},
        {"report",
         {"-o", "--output", "--paper", "--lang", "--view", "--label", "--tolerance", "--max-move",
          "--max-pages"},
         "--paper",
         {"-o", (dir_ / "report.pdf").string()},
         {good}},
        {"diff", {"--tolerance", "--max-move", "--label", "--json"}, "--tolerance", {}, {good}},
        {"convert",
         {"--version", "--option", "--pack-images", "--export-images", "--force", "--strict",
          "--drop-unused"},
         "--option",
         {},
         {out}},
    };
  }

  static std::vector<std::string> Args(const Command& c, const std::vector<std::string>& middle) {
    std::vector<std::string> args = {c.name};
    args.insert(args.end(), c.before.begin(), c.before.end());
    args.insert(args.end(), middle.begin(), middle.end());
    args.insert(args.end(), c.after.begin(), c.after.end());
    return args;
  }
};

bool Has(const std::string& s, const std::string& part) {
  return s.find(part) != std::string::npos;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// A mistake in the arguments: one line on standard error, in the same words
// for every command, nothing on standard output, exit 2. "-" and whatever
// follows "--" are files, whatever they look like.
TEST_F(OptionRulesTest, MistakesAreWordedAlikeByEveryCommand) {
  for (const Command& c : Commands()) {
    const std::string says = "quenlo-cli " + c.name + ": ";
    struct Case {
      std::vector<std::string> args;
      std::string err;
      bool mistake = true;  // else a file the command cannot read (render exits 1)
    };
    std::vector<Case> cases = {
        {Args(c, {"--frobnicate"}),
         says + "unknown option '--frobnicate'; usage: quenlo-cli " + c.name},
        {Args(c, {"-x"}), says + "unknown option '-x'"},
        // After "--" nothing is an option: "-h" is a file.
        {Args(c, {"--", "-h"}), says + "-h: no such file", false},
        {Args(c, {"-"}), says + "-: no such file", false},
    };
    if (!c.valueOption.empty()) {
      // Last, with nothing left to take.
      cases.push_back({Args(c, {}), says + "'" + c.valueOption + "' needs a value"});
      cases.back().args.push_back(c.valueOption);
    }
    for (const Case& k : cases) {
      SCOPED_TRACE(k.err);
      const CliRun r = Cli(k.args);
      if (k.mistake) {
        EXPECT_EQ(r.code, 2);
      } else {
        EXPECT_NE(r.code, 0);
      }
      EXPECT_TRUE(r.lines.empty()) << Joined(r.lines);
      EXPECT_EQ(r.err.rfind(k.err, 0), 0u) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
}

// -h and --help anywhere before "--" print the command's help, which names
// every option it accepts, and is the command's part of the program's help.
TEST_F(OptionRulesTest, HelpListsEveryOptionOfEveryCommand) {
  const std::string all = Joined(Cli({"--help"}).lines);
  for (const Command& c : Commands()) {
    for (const std::vector<std::string>& middle :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"-h", "--frobnicate"}}) {
      SCOPED_TRACE(c.name + " " + middle[0]);
      const CliRun r = Cli(Args(c, middle));
      EXPECT_EQ(r.code, 0) << r.err;
      EXPECT_TRUE(r.err.empty()) << r.err;
      const std::string help = Joined(r.lines);
      ASSERT_EQ(help.rfind("usage:\n  quenlo-cli " + c.name + " ", 0), 0u) << help;
      for (const std::string& o : c.options) {
        EXPECT_TRUE(Has(help, " " + o + " ") || Has(help, " " + o + ",")) << o;
      }
      EXPECT_TRUE(Has(help, "-h, --help"));
      EXPECT_TRUE(Has(all, help.substr(help.find('\n') + 1))) << help;
    }
  }
}

}  // namespace
}  // namespace quenlo
