/*
 * Encodes a generated picture, decodes it again and compares the two, then offers the encoder and
 * the decoder input they must refuse. JPEG loses detail, so the comparison allows a small average
 * error instead of asking for equal bytes.
 */
#include "platform/jpeg.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace cw {
namespace {

// Width and height must be at least 2, as the divisors are one less. At width 64, red goes from 0
// at x = 0 through 4 at x = 1 to 255 at x = 63.
std::vector<std::uint8_t> gradient(int width, int height, int channels) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(std::uint8_t(x * 255 / (width - 1)));
            pixels.push_back(std::uint8_t(y * 255 / (height - 1)));
            pixels.push_back(128);
            if (channels == 4) pixels.push_back(x % 2 ? 255 : 0);  // alpha is dropped
        }
    }
    return pixels;
}

TEST(Jpeg, EncodesARealJpegThatDecodesToThePicture) {
    for (const int channels : {3, 4}) {
        const int width = 64;
        const int height = 40;
        const auto pixels = gradient(width, height, channels);
        const auto jpeg = encodeJpeg({width, height, channels, pixels}, 75);
        ASSERT_GT(jpeg.size(), 4u);
        EXPECT_EQ(jpeg[0], 0xFF);  // SOI marker
        EXPECT_EQ(jpeg[1], 0xD8);

        const auto decoded = decodeJpeg(jpeg);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, width);
        EXPECT_EQ(decoded->height, height);
        long error = 0;
        for (int i = 0; i < width * height; ++i) {
            // The decoded picture has three bytes to a pixel whatever the source had, so the two
            // indexes step differently: with four channels, pixel 2 starts at 6 in one and at 8 in
            // the other.
            for (int c = 0; c < 3; ++c) error += std::abs(int(decoded->rgb[i * 3 + c]) - int(pixels[i * channels + c]));
        }
        EXPECT_LT(double(error) / (width * height * 3), 4.0) << channels;  // smooth picture, quality 75
    }
}

TEST(Jpeg, RefusesPicturesThatAreNotAsDescribed) {
    const auto pixels = gradient(8, 8, 4);
    test::LogCapture log;
    struct Case {
        ImageView image;
        int quality;
    };
    // The first case is one byte short of the 8 * 8 * 4 = 256 it describes. The others have two
    // channels, no width, and qualities just outside 1 to 100.
    for (const Case& c : {Case{{8, 8, 4, std::span(pixels).first(pixels.size() - 1)}, 75},
                          Case{{8, 8, 2, pixels}, 75}, Case{{0, 8, 4, {}}, 75}, Case{{8, 8, 4, pixels}, 0},
                          Case{{8, 8, 4, pixels}, 101}}) {
        EXPECT_TRUE(encodeJpeg(c.image, c.quality).empty());
    }
    EXPECT_EQ(log.lines().size(), 5u);
    const std::vector<std::uint8_t> notJpeg(100, 7);
    EXPECT_FALSE(decodeJpeg(notJpeg));
}

}  // namespace
}  // namespace cw
