#pragma once
// The game controller `menu`: the one behaviour that runs the whole game. It sits on the swimmer's
// own object "Player", so its body is the swimmer's body and its contacts are the swimmer's contacts.
// Its static fields are the game's shared state, read and written directly by the other behaviours.
//
// The class is declared here and its operations are defined in the folder of the subsystem they
// belong to, one file a room:
//   game/menu_setup.cpp      creation and start steps, the operation table
//   game/game_flow.cpp       per-frame loop, startGame, showStart, pause, back, quit
//   game/game_rules.cpp      the game check, results, timer, locks, clean-up, bubbles, saving, contacts
//   swimmer/motion.cpp       the fixed-step motion, the camera views, changeView
//   tank/spawners.cpp        the spawning operations
//   ui/switches.cpp          help, sound, shop, web page and more-games buttons
//   services/share.cpp       the daily share
//   services/ads.cpp         advertising placement
#include <array>
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace cw {
class TextLabel;
class Image;
class Slider;
class SoundSource;
class BannerAd;
class InterstitialAd;
struct AdRequest;
struct BannerSize;
}  // namespace cw

class menu : public cw::BehaviourOf<menu> {
public:
    static constexpr const char* kind = "menu";
    static void describe(cw::BehaviourTypeBuilder<menu>& b);

    // Game states and numbers.
    static constexpr int idle = 0, startRequested = 1, playing = 2, finished = 3;
    static constexpr int freeSwim = 0, bubblesGame = 1, cleanGlass = 2, piranhaGame = 3, hoopsGame = 4,
                         gemsGame = 5, moreGamesEntry = 6, shareEntry = 7;

    // ---- Shared static state ----
    static int gameState;
    static int whichGame;
    static int level;
    static int coins;
    static std::array<int, 10> gameLock;
    static int hoopsToDo;
    static bool needToSaveCoins;
    static cw::Vec3 tankSize;
    static constexpr int platformVersion = CORALWICK_PLATFORM_VERSION;
    static cw::GameObject* myShip;
    static cw::TextLabel* coinsText;
    static cw::TextLabel* infoText;
    static cw::TextLabel* pauseText;
    static cw::TextLabel* backText;
    static cw::GameObject* shop;

    // Puts every static back to its initial value; called whenever a scene is loaded.
    static void resetShared();
    // Pays `amount` coins; the count stops at savedKeys::maxCoins instead of wrapping around.
    static void addCoins(int amount);

    // ---- Scene references found at start ----
    cw::Image* infoTextBack = nullptr;
    cw::GameObject* mainPanel = nullptr;
    cw::GameObject* bubbles = nullptr;
    cw::GameObject* bubbleSwitch = nullptr;
    cw::Image* helpPicture = nullptr;
    cw::GameObject* sponge = nullptr;
    cw::GameObject* swimtimer = nullptr;
    cw::GameObject* joystickPanel = nullptr;
    cw::GameObject* boughtItemsContainer = nullptr;
    cw::SoundSource* myAudio = nullptr;

    // ---- Sound clips, assigned in the scene ----
    cw::ClipRef startSound, cleanGlassSound, clickSound, gameOverSound, winGameSound;
    cw::ClipRef piranhaCaughtSound, gemCaughtSound, bubbleSwitchSound;

    // ---- Swimmer motion and camera ----
    cw::Vec3 myShipStartPos{0.0f};
    cw::Quat myShipStarRot{1.0f, 0.0f, 0.0f, 0.0f};
    cw::Vec3 myShipDesiredRot{0.0f};
    cw::Vec3 accelerator{0.0f};
    bool xMotion = true, yMotion = true, zMotion = true;
    float sensitivity = 10.0f;
    float forwardForce = 4000.0f;
    float turnSpeed = 2.0f;
    float maxTurnLean = 20.0f;
    float maxTilt = 60.0f;
    int cameraView = 3;

    // ---- Spawner scratch ----
    cw::ObjectRef newFish;
    float newFishSize = 0.0f;
    cw::ObjectRef tmpObj;

    // ---- Game check ----
    int addCoin = 0;

    // ---- Advertising ----
    std::string ANDROID_BANNERS_AD_UNIT_ID;
    std::string ANDROID_INTERSTITIAL_AD_UNIT_ID;
    std::shared_ptr<cw::BannerAd> bannerView;
    std::shared_ptr<cw::AdRequest> banner_request;
    std::shared_ptr<cw::InterstitialAd> interstitial;
    std::shared_ptr<cw::AdRequest> inter_request;
    std::shared_ptr<cw::BannerSize> adaptiveSize;

    // ---- Engine hooks ----
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onFixedStep() override;
    void onContact(cw::GameObject& other) override;
    void onTrigger(cw::GameObject& other) override;

    // ---- Set-up and flow ----
    void startGame();
    void showStart();
    void showTitle();
    void hideInfo();
    void onPause();
    void onBack();
    // The app quits, or goes to the background (a phone may end it there without a quit).
    void onAppQuit();
    void onAppBackground();

    // ---- Rules ----
    void gameControl();
    void gameOver();
    void outOfTime();
    void setSwimTimer(int howLong);
    void unlockNext();
    void cleanUp();
    void bubblesOn();
    void bubblesOff();
    void enableBubbleSwitch();
    void saveCoins();

    // ---- Motion and camera ----
    void motionStep();
    void placeCamera();
    void changeView();

    // ---- Spawners ----
    void addFish();
    void addPiranha();
    void addsplat();
    void addGems();
    void addHoops();
    void addBoughtItems();
    void addCrab();
    void addNemo();
    void addPuffer();
    void addStingray();
    void addPearl();
    void addBridge();
    void addChest();
    void addLobster();
    void addRuins();
    void addSeahorse();
    void addSquid();
    void addOctopus();
    void addJellyfish();
    void addCastle();
    void addStones();
    void addSub();
    void addStarfish();

    // ---- Switches ----
    void showHelp();
    void soundOnOff();
    // Whether the sound switch is on; the settings panel's level, heard at once while it is.
    bool soundOn();
    void setSoundLevel(float level);
    void fishShop();
    void hideShop();
    void www();
    void moreGames();

    // ---- Outside services ----
    void shareIt();
    void actuallyDoshare();
    void advertisingSetUp();
    void startToLoadInterstitials();
    void OnInterstitialClosed();
    void showInter();
    void hideBanner();
    void showBanner();

private:
    // Plays one of the controller's clips on its own sound source.
    void playClip(const cw::ClipRef& clip);
    // Shows the info text and its background image, or hides them.
    void showInfo(bool shown);
    // The player is on the menus: no game is starting or running, the main panel is shown and the shop
    // is closed. The advertisements that delayed calls bring only appear then.
    bool onMenus() const;
    // Runs on the main loop what the advertising service reported from its own thread.
    void takeAdNotifications();

    // Set by the interstitial's closed handler, which may run on another thread; the per-frame loop
    // takes it and calls OnInterstitialClosed there. Shared so the handler never outlives its flag.
    std::shared_ptr<std::atomic<bool>> interstitialClosed_ = std::make_shared<std::atomic<bool>>(false);

    static void describeFlow(cw::BehaviourTypeBuilder<menu>& b);
    static void describeRules(cw::BehaviourTypeBuilder<menu>& b);
    static void describeMotion(cw::BehaviourTypeBuilder<menu>& b);
    static void describeSpawners(cw::BehaviourTypeBuilder<menu>& b);
    static void describeSwitches(cw::BehaviourTypeBuilder<menu>& b);
    static void describeServices(cw::BehaviourTypeBuilder<menu>& b);
};
