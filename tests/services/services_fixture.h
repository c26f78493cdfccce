#pragma once
// The real game, headless (see tests/support/session_fixture.h), on a data folder of the test's own that
// outlives restarts, so one test can play several runs (and several days) on the same saved state.
#include <string>

#include "platform/ads_house.h"
#include "tests/support/session_fixture.h"

namespace services::test {

class ServicesTest : public cw::test::SessionTest {
protected:
    ServicesTest() : SessionTest("services") {}

    // Starts a run on `dayOfYear` (quitting the one before, as the app does) and runs its first frame.
    void start(int dayOfYear) { startSession(sessionOptions(7, "services-device", dayOfYear)); }

    std::string banner() { return session().ads().bannerState(); }
    std::string interstitial() { return session().ads().interstitialState(); }
};

}  // namespace services::test
