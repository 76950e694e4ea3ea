// The browser's host: what each way out does once the grown-up has answered the gate.
#include "bridge/HostMethods.h"
#include "bridge/WebHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Seen {
    std::vector<std::string> asked, said, log;
};

WebHost hostFor(Seen& seen, bool rightAnswer) {
    WebHost::Options o;
    o.ask = [&seen](const WebHost::Question& q, WebHost::Answer) { seen.asked.push_back(q.kind); };
    o.askGrownUp = [rightAnswer](const GateQuestion&, const GrownUpGate::Answer& answer) {
        answer(rightAnswer ? GateResult::Passed : GateResult::Wrong);
    };
    o.say = [&seen](const std::string& line) { seen.said.push_back(line); };
    o.log = [&seen](const std::string& line) { seen.log.push_back(line); };
    return WebHost(o);
}

TEST(WebHost, EachWayOutDoesItsOwnThingOnlyAfterTheRightAnswer) {
    struct Case {
        host_methods::Method method;
        std::vector<std::string> askedWhenPassed, saidWhenPassed;
    } cases[] = {
        {host_methods::moreGames, {}, {"host: the phone would open the page with more games"}},
        {host_methods::rateUs, {}, {"host: the phone would open the game's rating page"}},
        {host_methods::shareApp, {}, {"host: the phone would offer to share the game"}},
    };
    for (const Case& c : cases) {
        for (bool right : {true, false}) {
            Seen seen;
            WebHost host = hostFor(seen, right);
            EXPECT_TRUE(host.callVoid(c.method));
            const std::vector<std::string> none;
            EXPECT_EQ(seen.asked, right ? c.askedWhenPassed : none) << c.method.name << " right=" << right;
            EXPECT_EQ(seen.said, right ? c.saidWhenPassed : none) << c.method.name << " right=" << right;
            ASSERT_FALSE(seen.log.empty());
            EXPECT_EQ(seen.log.front(), right ? "host gate pass" : "host gate fail") << c.method.name;
        }
    }
}

}  // namespace
