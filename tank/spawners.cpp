// The controller's spawning operations: every creature and prop of the tank is a copy of a template,
// placed, turned and sized here. The order of the random draws is part of the game (a seed replays
// the same tank), so each operation draws exactly in the order its comments give.
#include <array>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/body.h"
#include "game/menu.h"
#include "game/saved_keys.h"
#include "ui/catalogue.h"

void menu::describeSpawners(cw::BehaviourTypeBuilder<menu>& b) {
    b.operation("addFish", &menu::addFish)
        .operation("addPiranha", &menu::addPiranha)
        .operation("addsplat", &menu::addsplat)
        .operation("addGems", &menu::addGems)
        .operation("addHoops", &menu::addHoops)
        .operation("addBoughtItems", &menu::addBoughtItems)
        .operation("addCrab", &menu::addCrab)
        .operation("addNemo", &menu::addNemo)
        .operation("addPuffer", &menu::addPuffer)
        .operation("addStingray", &menu::addStingray)
        .operation("addPearl", &menu::addPearl)
        .operation("addBridge", &menu::addBridge)
        .operation("addChest", &menu::addChest)
        .operation("addLobster", &menu::addLobster)
        .operation("addRuins", &menu::addRuins)
        .operation("addSeahorse", &menu::addSeahorse)
        .operation("addSquid", &menu::addSquid)
        .operation("addOctopus", &menu::addOctopus)
        .operation("addJellyfish", &menu::addJellyfish)
        .operation("addCastle", &menu::addCastle)
        .operation("addStones", &menu::addStones)
        .operation("addSub", &menu::addSub)
        .operation("addStarfish", &menu::addStarfish);
}

namespace {

using cw::Quat;
using cw::Vec3;

const cw::GameObject* templateAt(cw::Engine& engine, const std::string& path) {
    const cw::GameObject* original = engine.resources().findTemplate(path);
    if (!original) cw::logLine("GAME", "no template \"" + path + "\" to copy");
    return original;
}

// x, y, z drawn in that order; y starts at 3, above the gravel, not at 0.
Vec3 randomTankPosition(cw::Random& random) {
    const Vec3 half = menu::tankSize * 0.5f;
    const float x = random.rangeFloat(-half.x, half.x);
    const float y = random.rangeFloat(3.0f, menu::tankSize.y);
    const float z = random.rangeFloat(-half.z, half.z);
    return {x, y, z};
}

// A random x and z at a fixed height (goods that lie on the gravel); x drawn first.
Vec3 randomOnFloor(cw::Random& random, float height) {
    const Vec3 half = menu::tankSize * 0.5f;
    const float x = random.rangeFloat(-half.x, half.x);
    const float z = random.rangeFloat(-half.z, half.z);
    return {x, height, z};
}

Quat randomHeading(cw::Random& random) {
    return cw::eulerToQuat({0.0f, static_cast<float>(random.rangeInt(0, 360)), 0.0f});
}

Quat fixedTurn(float yaw) { return cw::eulerToQuat({0.0f, yaw, 0.0f}); }

void scaleBy(cw::GameObject& copy, float size) { copy.setLocalScale(Vec3(size)); }

}  // namespace

namespace {

// A copy of the template `prefix`N, N drawn from [1, `variants`), anywhere in the tank with a random
// heading and a size drawn from [minSize, maxSize], kept in newFish. Draws: N, position, heading, size.
cw::GameObject* addSwimmer(menu& m, const std::string& prefix, int variants, float minSize, float maxSize) {
    cw::Random& random = m.engine().random();
    const std::string path = prefix + std::to_string(random.rangeInt(1, variants));
    const cw::GameObject* original = templateAt(m.engine(), path);
    if (!original) return nullptr;
    const Vec3 position = randomTankPosition(random);
    const Quat rotation = randomHeading(random);
    cw::GameObject& copy = m.scene().spawn(*original, position, rotation);
    m.newFish = &copy;
    m.newFishSize = random.rangeFloat(minSize, maxSize);
    scaleBy(copy, m.newFishSize);
    return &copy;
}

}  // namespace

void menu::addFish() {
    cw::GameObject* fish = addSwimmer(*this, "fish", 32, 0.5f, 2.0f);
    // No rule needs two fish to touch (they meet the glass, the swimmer, piranhas and goods), and with
    // thousands of fish their pairs would be nearly all of the physics work.
    if (auto* body = fish ? fish->get<cw::Body>() : nullptr) body->setInCrowd(true);
}

void menu::addPiranha() { addSwimmer(*this, "pir", 3, 1.0f, 2.0f); }

// Dirt lies on the front glass, the plane z = 24.2, at whole-number x and y.
void menu::addsplat() {
    cw::Random& random = engine().random();
    const cw::GameObject* original = templateAt(engine(), "Splat");
    if (!original) return;
    const float x = static_cast<float>(random.rangeInt(-45, 45));
    const float y = static_cast<float>(random.rangeInt(5, 35));
    tmpObj = &scene().spawn(*original, {x, y, 24.2f}, fixedTurn(270.0f));
}

// Gems start above the tank, at whole-number heights 50 to 69, and fall in.
void menu::addGems() {
    cw::Random& random = engine().random();
    const cw::GameObject* original = templateAt(engine(), "gem" + std::to_string(random.rangeInt(1, 5)));
    if (!original) return;
    const float x = random.rangeFloat(-tankSize.x * 0.5f, tankSize.x * 0.5f);
    const float y = static_cast<float>(random.rangeInt(50, 70));
    const float z = random.rangeFloat(-tankSize.z * 0.5f, tankSize.z * 0.5f);
    const Quat rotation = randomHeading(random);
    scaleBy(scene().spawn(*original, {x, y, z}, rotation), 2.0f);
}

// level + 1 hoops spread evenly along the tank's length, none at either end, each on a random side
// of the tank's middle (z 8 to 17 or -17 to -8).
void menu::addHoops() {
    cw::Random& random = engine().random();
    hoopsToDo = level + 1;
    const float step = tankSize.x / static_cast<float>(hoopsToDo + 1);
    float x = -tankSize.x * 0.5f;
    for (int i = 0; i < hoopsToDo; ++i) {
        x += step;
        const int side = random.rangeInt(0, 2);
        const cw::GameObject* original = templateAt(engine(), "hoop");
        if (!original) return;
        const float y = static_cast<float>(random.rangeInt(8, 30));
        const float z = static_cast<float>(side == 1 ? random.rangeInt(8, 18) : -random.rangeInt(8, 18));
        const Quat rotation = randomHeading(random);
        cw::GameObject& hoop = scene().spawn(*original, {x, y, z}, rotation);
        scaleBy(hoop, random.rangeFloat(1.5f, 2.5f));
    }
}

void menu::addBoughtItems() {
    // By item number; plain function pointers keep the table simple for every compiler and sanitizer.
    using Spawner = void (*)(menu&);
    static constexpr std::array<Spawner, savedKeys::itemCount> spawners = {
        [](menu& m) { m.addCrab(); },     [](menu& m) { m.addNemo(); },      [](menu& m) { m.addPuffer(); },
        [](menu& m) { m.addStingray(); }, [](menu& m) { m.addPearl(); },     [](menu& m) { m.addBridge(); },
        [](menu& m) { m.addChest(); },    [](menu& m) { m.addLobster(); },   [](menu& m) { m.addRuins(); },
        [](menu& m) { m.addSeahorse(); }, [](menu& m) { m.addSquid(); },     [](menu& m) { m.addOctopus(); },
        [](menu& m) { m.addJellyfish(); }, [](menu& m) { m.addCastle(); },   [](menu& m) { m.addStones(); },
        [](menu& m) { m.addSub(); },      [](menu& m) { m.addStarfish(); }};
    for (int item = 0; item < savedKeys::itemCount; ++item) {
        for (int i = 0, owned = catalogue::storedOwnedCount(item); i < owned; ++i) spawners[item](*this);
    }
}

namespace {

// How a good is placed: where, how turned, and how sized.
enum class Where { anywhere, onFloor, fixed, frontGlass };
struct GoodPlacement {
    const char* path;
    Where where = Where::anywhere;
    float height = 0.0f;  // Where::onFloor: the fixed height
    Vec3 place{0.0f};     // Where::fixed: the position
    bool randomTurn = true;
    float yaw = 0.0f;       // when not randomTurn: the heading
    float sizeLow = 0.0f;   // 0: the template's own size
    float sizeHigh = 0.0f;  // above sizeLow: a size drawn from [sizeLow, sizeHigh]; else sizeLow, no draw
    bool keptAsFish = false;  // kept in newFish rather than tmpObj
};

// Every good follows the same steps: position, then heading, then copy, then size, then it joins the
// container of bought goods keeping its world placement.
void placeGood(menu& m, const GoodPlacement& good) {
    cw::Engine& engine = m.engine();
    cw::Random& random = engine.random();
    const cw::GameObject* original = templateAt(engine, good.path);
    if (!original) return;
    Vec3 position = good.place;
    switch (good.where) {
    case Where::anywhere:
        position = randomTankPosition(random);
        break;
    case Where::onFloor:
        position = randomOnFloor(random, good.height);
        break;
    case Where::frontGlass: {
        const float x = random.rangeFloat(-menu::tankSize.x * 0.5f, menu::tankSize.x * 0.5f);
        const float y = random.rangeFloat(3.0f, menu::tankSize.y);
        position = {x, y, menu::tankSize.z * 0.5f};
        break;
    }
    case Where::fixed:
        break;
    }
    const Quat rotation = good.randomTurn ? randomHeading(random) : fixedTurn(good.yaw);
    cw::GameObject& copy = engine.scene().spawn(*original, position, rotation);
    if (good.keptAsFish) {
        m.newFish = &copy;
    } else {
        m.tmpObj = &copy;
    }
    if (good.sizeLow > 0.0f) {
        m.newFishSize = good.sizeHigh > good.sizeLow ? random.rangeFloat(good.sizeLow, good.sizeHigh) : good.sizeLow;
        scaleBy(copy, m.newFishSize);
    }
    if (m.boughtItemsContainer) copy.setParent(m.boughtItemsContainer, true);
}

}  // namespace

void menu::addCrab() { placeGood(*this, {.path = "goods/crab"}); }
void menu::addNemo() { placeGood(*this, {.path = "goods/nemo", .sizeLow = 0.5f, .sizeHigh = 1.0f, .keptAsFish = true}); }
void menu::addPuffer() { placeGood(*this, {.path = "goods/puffer", .sizeLow = 1.0f, .keptAsFish = true}); }
void menu::addStingray() {
    placeGood(*this, {.path = "goods/stingray", .sizeLow = 1.0f, .sizeHigh = 3.0f, .keptAsFish = true});
}
void menu::addPearl() { placeGood(*this, {.path = "goods/pearl", .where = Where::onFloor, .height = 5.8f}); }
void menu::addBridge() {
    placeGood(*this, {.path = "goods/bridge", .where = Where::fixed, .place = {33.4f, 7.4f, 3.86f}, .randomTurn = false,
                      .yaw = 229.0f});
}
void menu::addChest() { placeGood(*this, {.path = "goods/chest", .where = Where::onFloor, .height = 5.8f}); }
void menu::addLobster() { placeGood(*this, {.path = "goods/lobster"}); }
void menu::addRuins() {
    placeGood(*this, {.path = "goods/ruins", .where = Where::fixed, .place = {-36.0f, 4.5f, 6.25f}, .randomTurn = false,
                      .yaw = 90.0f});
}
void menu::addSeahorse() { placeGood(*this, {.path = "goods/seahorse", .sizeLow = 0.5f, .sizeHigh = 1.0f}); }
void menu::addSquid() { placeGood(*this, {.path = "goods/squid", .sizeLow = 1.0f, .sizeHigh = 1.5f}); }
void menu::addOctopus() { placeGood(*this, {.path = "goods/octopus", .sizeLow = 1.0f, .sizeHigh = 1.5f}); }
void menu::addJellyfish() { placeGood(*this, {.path = "goods/jellyFish", .sizeLow = 0.5f, .sizeHigh = 1.5f}); }
void menu::addCastle() {
    placeGood(*this, {.path = "goods/castle", .where = Where::fixed, .place = {0.0f, 5.1f, -13.0f}, .randomTurn = false,
                      .sizeLow = 3.5f});
}
void menu::addStones() {
    placeGood(*this, {.path = "goods/stones", .where = Where::onFloor, .height = 5.0f, .sizeLow = 2.0f});
}
void menu::addSub() { placeGood(*this, {.path = "goods/sub"}); }
void menu::addStarfish() { placeGood(*this, {.path = "goods/starfish", .where = Where::frontGlass, .randomTurn = false}); }
