// The made assets: all present, sound meshes, same bytes from the same recipes, bad recipes refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <cstring>
#include <regex>

#include "art/game_assets.h"
#include "engine/core/content_error.h"
#include "engine/core/content_loader.h"

namespace {
namespace fs = std::filesystem;

// Built on the first call and then shared read-only by the tests, so they can run in any order or
// alone and the assets are made once for them. The lambda lets the object be const although
// makeGameAssets fills it. If making throws, the static stays uninitialised and the next call
// tries again.
const cw::Resources& madeAssets() {
    static const cw::Resources resources = [] {
        cw::Resources r;
        cw::makeGameAssets(r, cw::defaultContentDir());
        return r;
    }();
    return resources;
}

// Both ends are included: ("levels/game", 0, 5, "Icon") gives six names, levels/game0Icon to
// levels/game5Icon. A `last` below `first` gives an empty list.
std::vector<std::string> numbered(const std::string& prefix, int first, int last, const std::string& suffix = "") {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(prefix + std::to_string(i) + suffix);
    return out;
}

// Each name stands for two assets, the mesh "mesh/goods/<name>" and the picture "goods/<name>Pic",
// so a name added here requires both.
const std::vector<std::string> goodsNames = {"crab", "nemo", "puffer", "stingray", "pearl", "bridge", "chest", "lobster", "ruins",
                                             "seahorse", "squid", "octopus", "jellyfish", "castle", "stones", "sub", "starfish"};

// Written out by hand rather than asked of Resources, which can list only what was made: a recipe
// that disappears must fail the test, not shorten the list.
std::vector<std::string> meshPaths() {
    std::vector<std::string> p = {"mesh/tank_floor", "mesh/tank_glass", "mesh/tank_frame", "mesh/tank_backwall",
                                  "mesh/diver_body", "mesh/diver_leg", "mesh/diver_pack", "mesh/propeller",
                                  "mesh/pir1", "mesh/pir2", "mesh/pir1_jaw", "mesh/pir2_jaw", "mesh/bubble_switch",
                                  "mesh/splat", "mesh/sponge", "mesh/hoop", "mesh/ring_spark", "mesh/quad", "mesh/cube",
                                  "mesh/sphere"};
    for (auto& s : numbered("mesh/plant", 1, 4)) p.push_back(s);
    for (auto& s : numbered("mesh/rock", 1, 3)) p.push_back(s);
    for (auto& s : numbered("mesh/fish", 1, 31)) p.push_back(s);
    for (auto& s : numbered("mesh/gem", 1, 4)) p.push_back(s);
    for (auto& g : goodsNames) p.push_back("mesh/goods/" + g);
    return p;
}

std::vector<std::string> imagePaths() {
    std::vector<std::string> p = {"bubble_on", "bubble_off", "share", "tex/gravel", "tex/caustics", "tex/bubble", "tex/spark",
                                  "levels/iconmoregames", "levels/share", "soundOn", "soundOff", "ui/joystickKnob",
                                  "ui/lock", "ui/panel", "ui/button", "ui/coin", "ui/basket", "ui/title", "ui/view",
                                  "ui/help", "ui/shop", "ui/www", "ui/pause"};
    for (auto& s : numbered("levels/game", 0, 5, "Icon")) p.push_back(s);
    for (auto& s : numbered("help", 1, 5)) p.push_back(s);
    for (auto& g : goodsNames) p.push_back("goods/" + g + "Pic");
    return p;
}

// A path added here must also keep the limits the test sets for clips: 44100 Hz, between 0.01 and
// 2 seconds, and a peak above 8000 but below 32767.
const std::vector<std::string> clipPaths = {"sounds/startSound", "sounds/cleanGlassSound", "sounds/clickSound",
                                            "sounds/gameOverSound", "sounds/winGameSound", "sounds/chompSound",
                                            "sounds/dudSound", "sounds/buySound", "sounds/notenoughcoinssound",
                                            "sounds/noBuySound", "sounds/piranhaCaughtSound", "sounds/gemCaughtSound",
                                            "sounds/hoopSound", "sounds/bubbleSwitchSound"};

// The null checks are ASSERTs because the lines after them dereference the pointer. One missing
// asset therefore ends the whole test, while a failed EXPECT lets the remaining paths be checked.
TEST(GameAssets, EveryNamedAssetIsMadeAndNotEmpty) {
    const cw::Resources& r = madeAssets();
    for (const auto& path : meshPaths()) {
        const cw::MeshData* m = r.findMesh(path);
        ASSERT_NE(m, nullptr) << path;
        EXPECT_FALSE(m->empty()) << path;
    }
    for (const auto& path : imagePaths()) {
        const cw::ImageData* image = r.findImage(path);
        ASSERT_NE(image, nullptr) << path;
        ASSERT_FALSE(image->empty()) << path;
        // Four bytes per pixel. The sides are widened before multiplying so that the product is
        // not computed in int.
        EXPECT_EQ(image->rgba.size(), std::size_t(image->width) * std::size_t(image->height) * 4) << path;
        bool anyVisible = false;
        // Starts at byte 3, the alpha of the first pixel, and steps from alpha to alpha. One pixel
        // that is not fully transparent is enough, and the loop stops there.
        for (std::size_t i = 3; i < image->rgba.size() && !anyVisible; i += 4) anyVisible = image->rgba[i] > 0;
        EXPECT_TRUE(anyVisible) << path << " is fully transparent";
    }
    for (const auto& path : clipPaths) {
        const cw::SoundClip* clip = r.findClip(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->sampleRate, 44100) << path;
        EXPECT_GT(clip->seconds(), 0.01) << path;
        EXPECT_LT(clip->seconds(), 2.0) << path << " is not a short effect";
        // The largest distance from zero, on either side. A sample of -32768 becomes 32768 after
        // the widening to int, so full scale in either direction fails the clipping check.
        int peak = 0;
        for (auto s : clip->samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 8000) << path << " is nearly silent";
        EXPECT_LT(peak, 32767) << path << " clips";
    }
    // Safe to dereference, since "share" is in imagePaths() and the null check above would already
    // have ended the test.
    EXPECT_EQ(r.findImage("share")->width, 1024);
}

TEST(GameAssets, MeshesHaveValidIndicesUnitNormalsAndOutwardWinding) {
    const cw::Resources& r = madeAssets();
    // Goes over whatever was made, not over the hand-written list, so meshes that no list names
    // are held to the same rules.
    for (const auto& path : r.meshPaths()) {
        const cw::MeshData& m = *r.findMesh(path);
        // This and the range check must come before the triangle loop, which reads three indices
        // at a time and uses them on `vertices` unchecked.
        ASSERT_EQ(m.indices.size() % 3, 0u) << path;
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << path;
        for (const cw::Vertex& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << path;
        // A triangle of zero area has a zero cross product and counts here as well, because the
        // comparison is <= 0. The total is reported once per mesh instead of once per triangle.
        int against = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const cw::Vertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
            const cw::Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // The convention of art/mesh_builder.h: cross(b - a, c - a) points the way of the normals.
            if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++against;
        }
        EXPECT_EQ(against, 0) << path << ": triangles wound against their normals";
    }
}

// The edges (by corner positions) that are not used as often one way as the other: on a closed surface
// every edge is used once each way, on a sheet seen from both sides (a fin) twice each way; an open
// rim is used one way only.
int unevenEdges(const cw::MeshData& m) {
    // Rounds to steps of 0.0001, so vertices that share a place but differ in normal become one
    // corner: x = 0.5 and x = 0.50001 both give 5000. Without this, every hard edge would look
    // open.
    auto key = [](cw::Vec3 p) {
        return std::tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    // Counts each edge by its direction, so a to b and b to a are separate entries. An ordered map
    // works directly because pairs and tuples have operator< but no standard hash.
    std::map<std::pair<decltype(key({})), decltype(key({}))>, int> directed;
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            // The % 3 closes the triangle: its edges run 0 to 1, 1 to 2 and 2 to 0.
            const auto a = key(m.vertices[m.indices[t + k]].position), b = key(m.vertices[m.indices[t + (k + 1) % 3]].position);
            ++directed[{a, b}];
        }
    // An open rim edge has one entry and adds 1, so a lone triangle gives 3. An edge used
    // unequally both ways has two entries and adds 2. An edge whose ends round to the same corner
    // is its own reverse and passes while its count is at most 2.
    int uneven = 0;
    for (const auto& [edge, count] : directed) {
        auto back = directed.find({edge.second, edge.first});
        if (count > 2 || back == directed.end() || back->second != count) ++uneven;
    }
    return uneven;
}

TEST(GameAssets, BodiesGemsAndHoopAreClosed) {
    const cw::Resources& r = madeAssets();
    std::vector<std::string> closed = {"mesh/hoop", "mesh/sphere", "mesh/cube", "mesh/tank_glass", "mesh/diver_leg"};
    for (auto& s : numbered("mesh/gem", 1, 4)) closed.push_back(s);
    for (const auto& path : closed) EXPECT_EQ(unevenEdges(*r.findMesh(path)), 0) << path << " has open or shared edges";
    // The fish's body and fins are closed; their eyes, pupils and teeth are open only where they sit in
    // the body: each eye leaves the rim of its ball (8 edges) and of its pupil (8), each tooth its base (4).
    const int eyes = 2 * (8 + 8);
    // With eyes = 2 * (8 + 8) = 32, pir1 must have 32 + 28 = 60 rim edges, pir2 32 + 32 = 64, and
    // nemo 32. The match is exact, so changing the number of teeth or the roundness of an eye
    // means changing these sums.
    std::vector<std::pair<std::string, int>> fish = {{"mesh/pir1", eyes + 7 * 4}, {"mesh/pir2", eyes + 8 * 4},
                                                     {"mesh/goods/nemo", eyes}};
    for (auto& s : numbered("mesh/fish", 1, 31)) fish.emplace_back(s, eyes);
    for (const auto& [path, rims] : fish) EXPECT_EQ(unevenEdges(*r.findMesh(path)), rims) << path;
}

// On a convex body every face must look away from the centre: catches a body turned inside out,
// which the normals alone would not show.
TEST(GameAssets, ConvexBodiesFaceOutward) {
    const cw::Resources& r = madeAssets();
    std::vector<std::string> convex = {"mesh/sphere", "mesh/cube", "mesh/tank_glass", "mesh/bubble_switch"};
    for (auto& s : numbered("mesh/gem", 1, 4)) convex.push_back(s);
    for (const auto& path : convex) {
        const cw::MeshData& m = *r.findMesh(path);
        // The mean of the vertices lies inside a convex body even when repeated vertices pull it
        // to one side, so it serves as the point to look away from.
        cw::Vec3 centre(0);
        for (const cw::Vertex& v : m.vertices) centre += v.position;
        centre /= float(m.vertices.size());
        int inward = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const cw::Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                           c = m.vertices[m.indices[t + 2]].position;
            // Compares the winding's normal with the direction from the centre to the triangle's
            // midpoint. A face at x = 1 of a body around 0 gives a positive product when wound
            // outward and a negative one when reversed. The stored normals play no part.
            if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << path;
    }
}

// Makes everything a second time in a separate Resources and compares. The path lists are asserted
// equal first, so each path looked up below exists in both.
TEST(GameAssets, SameRecipesGiveTheSameBytes) {
    cw::Resources again;
    cw::makeGameAssets(again, cw::defaultContentDir());
    const cw::Resources& r = madeAssets();
    ASSERT_EQ(again.meshPaths(), r.meshPaths());
    ASSERT_EQ(again.imagePaths(), r.imagePaths());
    for (const auto& path : r.meshPaths()) {
        const auto &a = *r.findMesh(path), &b = *again.findMesh(path);
        // Must hold before the memcmp, which reads as many bytes from `b` as `a` has.
        ASSERT_EQ(a.vertices.size(), b.vertices.size()) << path;
        // Compares bytes, not values: 0.0 and -0.0 count as different, and any padding inside
        // Vertex would be compared too.
        EXPECT_EQ(0, std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(cw::Vertex))) << path;
        EXPECT_EQ(a.indices, b.indices) << path;
    }
    for (const auto& path : r.imagePaths()) EXPECT_EQ(r.findImage(path)->rgba, again.findImage(path)->rgba) << path;
    for (const auto& path : r.clipPaths()) EXPECT_EQ(r.findClip(path)->samples, again.findClip(path)->samples) << path;
}

// A copy of the real recipes with one text replaced, in a fresh folder.
fs::path brokenCopy(const std::string& file, const std::string& find, const std::string& replace) {
    // The name depends on the replacement, so each case gets its own folder and a repeated run
    // finds the same one. The returned folder is the parent of "art", the same level as
    // defaultContentDir().
    const fs::path dir = fs::temp_directory_path() / ("cw_art_broken_" + std::to_string(std::hash<std::string>{}(find + replace)));
    // Clears what an interrupted run may have left; a folder that does not exist is no error.
    fs::remove_all(dir);
    fs::create_directories(dir / "art");
    for (const auto& entry : fs::directory_iterator(cw::defaultContentDir() / "art")) fs::copy(entry.path(), dir / "art" / entry.path().filename());
    std::ifstream in(dir / "art" / file);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. The whole text is read here, before the same file is opened for writing and
    // thereby truncated.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the first occurrence is replaced, so which entry breaks depends on the order in the
    // recipe.
    const auto at = text.find(find);
    // If a recipe was reworded, this reports it and the copy stays unbroken, so the caller's case
    // then fails as accepted too.
    EXPECT_NE(at, std::string::npos) << "fixture text not found: " << find;
    if (at != std::string::npos) text.replace(at, find.size(), replace);
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the caller reads it.
    std::ofstream(dir / "art" / file) << text;
    return dir;
}

TEST(GameAssets, BrokenRecipeIsRefusedNamingFileAndField) {
    struct Case {
        std::string file, find, replace, expected;  // expected: a regular expression on the message
    };
    // Each `find` must match the recipe text exactly, spaces included. Where the broken entry may
    // be any of several, `expected` leaves its name open, as fish\d+ does.
    const std::vector<Case> cases = {
        {"fish.json", "\"length\": 1.5, \"height\": 0.6", "\"length\": \"long\", \"height\": 0.6", "art/fish.json: fish/mesh/fish\\d+\\.length: expected a number"},
        {"props.json", "\"shape\": \"torus\"", "\"shape\": \"doughnut\"", "art/props.json: meshes/mesh/hoop.*shape: unknown shape"},
        {"props.json", "\"color\": \"#ff2a4a\"", "\"color\": \"red\"", "art/props.json: meshes/mesh/gem1.*color: expected a colour"},
        {"goods.json", "{\"group\": \"crabLeg\"", "{\"group\": \"crabLegs\"", "art/goods.json: .*mesh/goods/crab.*group: no group named 'crabLegs'"},
        {"sounds.json", "\"wave\": \"triangle\"", "\"wave\": \"trumpet\"", "art/sounds.json: clips/sounds/\\w+\\.voices\\[0\\]\\.wave: unknown wave"},
        {"images.json", "\"op\": \"star\"", "\"op\": \"sparkle\"", "art/images.json: .*\\.op: unknown op 'sparkle'"},
        {"images.json", "\"share\": {\"size\": [1024", "\"share\": {\"size\": [0", "art/images.json: images/share\\.size: must be 1 to 4096"},
        {"tank.json", "{", "{ oops", "art/tank.json: not valid JSON"},
        // Counts and sizes that would ask for gigabytes or hours, and a font that is no pattern.
        {"fish.json", "\"rings\": 12", "\"rings\": 1000000000", "art/fish.json: .*rings: expected a whole number from 0 to 1000"},
        {"images.json", "\"count\": 150", "\"count\": 2000000", "art/images.json: .*count: expected a whole number from 0 to 1000"},
        {"props.json", "\"segments\": [6, 4]", "\"segments\": [6, 400000]", "art/props.json: .*segments: expected two whole numbers"},
        {"images.json", "\"font\": \"DejaVu Sans:bold\"", "\"font\": 7", "art/images.json: font: expected"},
    };
    for (const Case& c : cases) {
        const fs::path dir = brokenCopy(c.file, c.find, c.replace);
        cw::Resources r;
        // Only ContentError counts as a refusal. Another exception leaves the test before the
        // folder is removed; brokenCopy clears it on the next run.
        try {
            cw::makeGameAssets(r, dir);
            // Records the failure without leaving the loop, so the folder is still removed and the
            // other cases run.
            ADD_FAILURE() << "accepted: " << c.replace;
        } catch (const cw::ContentError& e) {
            // A search, not a full match, so text before or after the expected part of the message
            // is allowed.
            EXPECT_TRUE(std::regex_search(e.what(), std::regex(c.expected))) << e.what();
        }
        fs::remove_all(dir);
    }
}

}  // namespace
