/*
 * Checks geometry and drawing by exact boxes, single pixels and comparisons within one picture. A
 * test describes a view with show, perhaps changes it, and then reads boxes and transforms or
 * captures the screen. Where exact colors can't be foretold, the same thing is drawn a second time
 * in another way, 200 pixels to the right, and both halves are compared. Most expected numbers
 * follow from a view of 400 by 300.
 */
#include "ToolkitTest.h"
#include "ui/Image.h"
#include "ui/Loader.h"

namespace {

using engine::Color;
using engine::Rect;

class PictureTest : public ToolkitTest {
protected:
    struct Pixel {
        int x, y;
        Color color;
    };

    // One capture serves the whole list. A pixel is judged by its worst channel among red, green
    // and blue, in levels of 0 to 255, and alpha is not compared.
    static void expectPixels(const std::vector<Pixel>& pixels, int tolerance = 4) {
        const engine::Image screen = capture();
        for (const auto& [x, y, color] : pixels) {
            const Color seen = screen.at(x, y);
            const int off = std::max(
                {std::abs(seen.r - color.r), std::abs(seen.g - color.g), std::abs(seen.b - color.b)});
            EXPECT_LE(off, tolerance) << "at " << x << ',' << y << ": " << testing::PrintToString(seen);
        }
    }

    /// The box around all that is not black, and the share of those pixels that are fully lit.
    static std::pair<Rect, float> measureInk() {
        const engine::Image screen = capture();
        int left = screen.width(), top = screen.height(), right = 0, bottom = 0, inked = 0, solid = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                // Red alone stands for brightness, so the ink has to be white or another color
                // with enough red. Something must be drawn, since the share divides by the number
                // of inked pixels.
                if (screen.at(x, y).r < 16) continue;
                // right and bottom lie one past the last inked pixel, so the differences below are
                // true widths and heights. Rows come in rising order, so bottom needs no max.
                left = std::min(left, x), top = std::min(top, y), right = std::max(right, x + 1),
                bottom = y + 1;
                ++inked;
                solid += screen.at(x, y).r > 240;
            }
        }
        return {Rect(left, top, right - left, bottom - top), static_cast<float>(solid) / inked};
    }
    /// The largest difference of a level between the screen's left 200 pixels and the reference beside them.
    static int worstAgainstTheReference() {
        // Needs a screen at least 400 wide, with whatever is on the left repeated exactly 200
        // pixels further right.
        const engine::Image screen = capture();
        int worst = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < 200; ++x) {
                const Color drawn = screen.at(x, y), reference = screen.at(x + 200, y);
                worst = std::max({worst, std::abs(drawn.r - reference.r), std::abs(drawn.g - reference.g),
                                  std::abs(drawn.b - reference.b)});
            }
        }
        return worst;
    }
};

TEST_F(PictureTest, BoxesFollowTheirParentTheirFrameAndTheMirror) {
    show(R"(<controller name="leftHanded"/> <when is="leftHanded" mirror="true"/>
        <group name="safeArea"/>
        <rect name="corner" in="safeArea" at="right-10,bottom" size="20,20"/>
        <rect name="middle" at="center,25%" size="100%-100,10"/>
        <group name="row" size="100%,40" layout="row" gap="10" align="center" valign="bottom">
          <rect name="a" size="30,10"/><rect name="b" size="50,20"/></group>)");
    view->setSize(600, 400);
    get("safeArea").setPosition(40, 30);
    get("safeArea").setSize(500, 370);
    // safeArea reaches to 540 across and 400 down, so x is 540 - 10 - 20 = 510 and y is 400 - 20 =
    // 380.
    EXPECT_EQ(get("corner").getBox(), (Rect{510, 380, 20, 20}));
    EXPECT_EQ(get("middle").getBox(), (Rect{50, 100, 500, 10}));
    // The row's content is 30 + 10 + 50 = 90 wide, which leaves 255 on the left of 600, and b
    // follows at 255 + 40 = 295. With a hidden, its width and gap go too: (600 - 50) / 2 = 275.
    EXPECT_EQ(get("row.b").getBox(), (Rect{295, 20, 50, 20}));
    get("row.a").setVisible(false);
    EXPECT_EQ(get("row.b").getX(), 275);

    auto* added = engine::create<ui::Component>();
    view->addChild(added);
    // Mirroring measures from the other edge of the view: the corner goes from 510 to 600 - 510 -
    // 20 = 70.
    view->setPage("leftHanded", 1);
    EXPECT_EQ(get("corner").getX(), 70);
    EXPECT_EQ(added->getX(), 0) << "what code adds stays where code puts it";
    get("middle").setX(7);
    // A position set by code while mirrored reads back as it was given.
    EXPECT_EQ(get("middle").getX(), 7);
}

TEST_F(PictureTest, ALoaderScalesAComponentByEachFit) {
    show("<loader name='skin' size='400,100' src='Kit'/>",
         "<component name='Kit' size='100,50'><rect name='all'/></component>");
    // A component of 100 by 50 in a box of 400 by 100 could grow 4 times across and 2 times down.
    // Contain takes 2 and centres the result; Cover takes 4 and overhangs by 50 above and below.
    // Shrink keeps the size, as the component already fits, and centres it, while None leaves it
    // in the corner.
    const std::pair<ui::Fit, Rect> cases[] = {
        {ui::Fit::Contain, {100, 0, 200, 100}}, {ui::Fit::Cover, {0, -50, 400, 200}},
        {ui::Fit::Height, {100, 0, 200, 100}},  {ui::Fit::Width, {0, -50, 400, 200}},
        {ui::Fit::Stretch, {0, 0, 400, 100}},   {ui::Fit::Shrink, {150, 25, 100, 50}},
        {ui::Fit::None, {0, 0, 100, 50}},
    };
    for (const auto& [fit, box] : cases) {
        get<ui::Loader>("skin").setFit(fit);
        EXPECT_EQ(get("skin.all").getScreenBox(), box);
        // The way back must agree: whatever the fit, the middle of the drawn box is the middle of
        // the component.
        EXPECT_EQ(get("skin.all").globalToLocal(box.center()), (engine::Vec2{50, 25}));
    }
}

TEST_F(PictureTest, WhatKeepsItsProportionsInAStretchIsTurnedNotShearedAndTouchedWhereItIsDrawn) {
    show("<loader name='skin' size='400,100' fit='stretch' src='Kit'/>",
         "<component name='Kit' size='100,50'><rect name='drum' at='20,10' size='20,10' rotation='30' "
         "stretch='false' hit='ellipse'/></component>");
    const ui::Object& drum = get("skin.drum");
    const engine::Vec2 origin = drum.localToGlobal({0, 0});
    // The drum's two edges as they appear on the screen. Their lengths give the scale along each,
    // and a dot product of 0 means that the angle between them is still right.
    const engine::Vec2 across = drum.localToGlobal({20, 0}) - origin,
                       down = drum.localToGlobal({0, 10}) - origin;
    EXPECT_NEAR(std::hypot(across.x, across.y), 40, 0.01) << "the smaller stretch, 2, each way";
    EXPECT_NEAR(std::hypot(down.x, down.y), 20, 0.01);
    EXPECT_NEAR(across.x * down.x + across.y * down.y, 0, 0.01) << "square corners";
    // The centre is at (30, 15) in Kit; stretched by 4 and 2 that is (120, 30).
    EXPECT_NEAR(drum.localToGlobal({10, 5}).x, 120, 0.01) << "its centre stays where the stretch puts it";
    EXPECT_NEAR(drum.localToGlobal({10, 5}).y, 30, 0.01);

    int touches = 0;
    get("skin.drum").addListener(ui::EventType::TouchBegin, [&](ui::Event&) { ++touches; });
    // The first point lies near the end of the ellipse as drawn. The second is 38 from the centre,
    // inside the half width of 40 that a plain stretch would give, but beyond the drum, which
    // reaches 20.
    for (const engine::Vec2 point : {drum.localToGlobal({19, 5}), engine::Vec2{120 + 38, 30}}) {
        press(point);
        release(point);
    }
    EXPECT_EQ(touches, 1) << "the stretched box is not the drum";
}

TEST_F(PictureTest, WhatKeepsItsProportionsKeepsThemInsideATurnedGroupOfAStretch) {
    show("<loader name='skin' size='400,100' fit='stretch' src='Kit'/>",
         "<component name='Kit' size='100,50'><group name='arm' at='30,10' size='40,30'>"
         "<rect name='drum' at='10,10' size='20,10' rotation='15' stretch='false'/></group></component>");
    const ui::Object& arm = get("skin.arm");
    const ui::Object& drum = get("skin.arm.drum");
    // A turned group between the stretch and the drum makes the two directions of the stretch fall
    // slantwise across it, which would shear it. The angles include no turn, a quarter turn and a
    // negative one.
    for (const float turn : {0.0f, 30.0f, 90.0f, 135.0f, -60.0f}) {
        SCOPED_TRACE(turn);
        get("skin.arm").setProperty(ui::Property::Rotation, ui::Value{{turn}});
        const engine::Vec2 origin = drum.localToGlobal({0, 0});
        const engine::Vec2 across = drum.localToGlobal({20, 0}) - origin,
                           down = drum.localToGlobal({0, 10}) - origin;
        // The stretch is 4 by 2, which no turn changes: the drum is drawn twice its size, square.
        EXPECT_NEAR(std::hypot(across.x, across.y), 40, 0.01);
        EXPECT_NEAR(std::hypot(down.x, down.y), 20, 0.01);
        EXPECT_NEAR(across.x * down.x + across.y * down.y, 0, 0.01) << "square corners";
        // The drum's middle in the arm is (10 + 10, 10 + 5). Sent through the arm, it shows where
        // the stretch alone would put that point.
        const engine::Vec2 centre = drum.localToGlobal({10, 5}), stretched = arm.localToGlobal({20, 15});
        EXPECT_NEAR(centre.x, stretched.x, 0.01) << "its centre stays where the stretch puts it";
        EXPECT_NEAR(centre.y, stretched.y, 0.01);
    }
}

TEST_F(PictureTest, ShapesAreExactInsideAndSmoothAtTheEdge) {
    show(R"(<rect at="10,10" size="80,80" radius="30,0,0,0" color="#ff0000" stroke="4" strokeColor="#0000ff"/>
        <ellipse at="100,0" size="100,100" thickness="20"/>
        <rect at="200,0" size="100,100" color="#ff0000" color2="#0000ff" gradient="horizontal"/>
        <ellipse at="300,0" size="100,100" color2="none" gradient="radial"/>
        <group at="0,100" size="50,50" clip="true" alpha="0.5" color="#ff0000"><rect size="90,90"/></group>
        <rect at="120,120" size="60,60" blur="16"/>)");
    screenshot("toolkit-shapes");
    // The one radius rounds the top left corner, and the stroke lies inside the box: blue from x
    // 86 to 89, red at 85. Gradients are taken at pixel centres: 50.5 of 100 leaves 255 * 0.495 =
    // 126 of the red. The group halves its red and clips at 50. The blur is near half brightness
    // where the sharp edge would be, at x 120.
    expectPixels({{12, 12, kBlack},
                  {89, 10, kBlue},
                  {90, 10, kBlack},
                  {86, 50, kBlue},
                  {85, 50, kRed},
                  {150, 50, kBlack},
                  {150, 10, kWhite},
                  {104, 4, kBlack},
                  {250, 50, {126, 0, 129}},
                  {375, 50, {125, 125, 125}},
                  {25, 125, {128, 0, 0}},
                  {55, 125, kBlack},
                  {150, 150, kWhite},
                  {120, 150, {133, 133, 133}},
                  {103, 150, kBlack}});
    // The ring's edge runs through the middle of this pixel.
    expectPixels({{114, 14, {90, 90, 90}}}, 50);
}

TEST_F(PictureTest, RevealSweepsAndWipes) {
    show(R"(<ellipse name="clock" size="100,100" reveal="clockwise" amount="0.125"/>
        <rect x="100" size="100,100" reveal="counterclockwise" amount="0.75"/>
        <rect x="200" size="100,100" reveal="up" amount="0.25"/>)");
    // Sweeps start at the top. 0.125 is 45 degrees, which takes in (55, 20) but not (80, 45). 0.75
    // the other way round leaves out the top right quarter, and `up` by 0.25 fills the lowest 25
    // rows.
    expectPixels({{55, 20, kWhite},
                  {80, 45, kBlack},
                  {45, 20, kBlack},
                  {45, 80, kBlack},
                  {125, 25, kWhite},
                  {125, 75, kWhite},
                  {175, 75, kWhite},
                  {175, 25, kBlack},
                  {250, 80, kWhite},
                  {250, 70, kBlack}});
    get<ui::Image>("clock").setAmount(0.875f);
    // Now 315 degrees are shown, and the dark part is the last eighth before the top, where (45,
    // 20) lies.
    expectPixels({{55, 20, kWhite}, {20, 45, kWhite}, {45, 20, kBlack}, {45, 80, kWhite}});
}

TEST_F(PictureTest, ImagesAreSizedSlicedTintedCroppedAndTurned) {
    writePicture("Test_atlas0.png");
    show(R"(<image name="plain" src="flag"/> <image y="20" size="200,10" src="sliced"/>
        <image y="40" size="40,20" src="flag" color="#800000"/>
        <image y="70" size="40,20" src="flag" scaleX="-1"/>
        <image at="100,100" size="80,20" src="flag" rotation="90" pivot="0,0"/>
        <loader at="200,100" size="100,100" src="flag" fit="cover" radius="30"/>)",
         R"(<atlas size="40,20" density="2"/> <region name="flag" rect="0,0,40,20"/>
        <region name="sliced" rect="0,0,40,20"/> <slice image="sliced" insets="12,0,2,0"/>)");
    EXPECT_EQ(get("plain").getSize(), (engine::Size{20, 10}));
    // At density 2 the flag is 20 by 10, red on the left and blue on the right. The slice keeps
    // its left 12 unstretched, which is past the change of color at 10, so x 50 is already blue; a
    // plain stretch would change at 100. The tint of #800000 halves red and turns blue black.
    // Cover makes the flag 200 by 100 around x 250, cropped to the loader's box and its rounded
    // corners.
    expectPixels({{5, 5, kRed},
                  {15, 5, kBlue},
                  {25, 5, kBlack},
                  {5, 25, kRed},
                  {50, 25, kBlue},
                  {5, 50, {128, 0, 0}},
                  {35, 50, kBlack},
                  {5, 80, kBlue},
                  {90, 110, kRed},
                  {90, 170, kBlue},
                  {210, 150, kRed},
                  {290, 150, kBlue},
                  {190, 150, kBlack},
                  {202, 102, kBlack}});
}

TEST_F(PictureTest, APictureLooksTheSameDrawnWithoutItsClearMargins) {
    // Clear margins, a half-transparent ring and an opaque core, off centre.
    engine::Image image(40, 40);
    for (int y = 6; y < 30; ++y) {
        for (int x = 9; x < 35; ++x) {
            const bool core = x >= 13 && x < 31 && y >= 10 && y < 26;
            image.at(x, y) = core ? Color{250, 200, 40} : Color{40, 120, 250, 128};
        }
    }
    // A clear hole inside the core, so the core can't be drawn as one opaque block.
    image.at(20, 15).a = 0;
    ASSERT_TRUE(image.savePng(writablePath("Test_atlas0.png")));
    // A radius draws the picture whole, as one blended piece, and is the reference.
    show(R"(<rect color="#606060"/>
        <image at="3,3" size="107,107" src="art"/> <image at="203,3" size="107,107" src="art" radius="0.01"/>
        <image at="40,150" size="90,90" src="art" rotation="30"/>
        <image at="240,150" size="90,90" src="art" rotation="30" radius="0.01"/>)",
         R"(<atlas size="40,40" density="1"/> <region name="art" rect="0,0,40,40"/>)");
    EXPECT_LE(worstAgainstTheReference(), 2);
}

TEST_F(PictureTest, ARoundedPictureLooksTheSameWithItsOpaquePartsUnblended) {
    // Opaque but for one half-transparent texel, under the small slivers that round the last corner.
    engine::Image image(200, 150);
    for (Color& pixel : image.pixels()) pixel = {250, 200, 40};
    // From the centre of the corner's arc at (170, 120) this texel is 17 away both ways, about 24,
    // so it stays visible within the radius of 30 and must be blended.
    image.at(187, 137) = {40, 120, 250, 128};
    ASSERT_TRUE(image.savePng(writablePath("Test_atlas0.png")));
    // Not quite opaque as a whole, the right one is drawn blended throughout, and is the reference.
    show(R"(<rect color="#606060"/> <image size="200,150" src="art" radius="30"/>
        <rect at="0,150" size="200,150" radius="30"/>
        <image x="200" size="200,150" src="art" radius="30" alpha="0.99"/>
        <rect at="200,150" size="200,150" radius="30" alpha="0.99"/>)",
         R"(<atlas size="200,150" density="1"/> <region name="art" rect="0,0,200,150"/>)");
    // Over the grey of 96, an alpha of 0.99 turns 255 into about 253, a difference that the limit
    // has to allow.
    EXPECT_LE(worstAgainstTheReference(), 3);
}

TEST_F(PictureTest, AnIconIsOneGlyphInItsBox) {
    show("<image at='100,100' size='96,96' src='icon:stop'/>");
    const auto [ink, solid] = measureInk();
    // The box runs from 100 to 196, so its middle is 148. The glyph fills half its width, and the
    // high share of fully lit pixels shows a filled shape with sharp edges.
    EXPECT_NEAR(ink.center().x, 148, 1);
    EXPECT_NEAR(ink.center().y, 148, 1);
    EXPECT_NEAR(ink.width, 48, 2);
    EXPECT_GT(solid, 0.9);
}

TEST_F(PictureTest, TextWrapsShrinksOrIsCutToStayInItsBox) {
    // Shows a new text for each call, so `get("t")` afterwards means the latest one. Ink equals
    // its intersection with the box, widened by 1 and 2 pixels for soft edges, only if none of it
    // lies outside.
    const auto lay = [&](const std::string& attributes) -> ui::Text& {
        show("<text name='t' at='50,50' text='Canción de batería interminable' " + attributes + "/>");
        const Rect box = get("t").getBox(), ink = measureInk().first;
        EXPECT_EQ(ink.intersection({box.x - 1, box.y - 2, box.width + 2, box.height + 4}), ink) << attributes;
        return get<ui::Text>("t");
    };
    EXPECT_EQ(lay("w='160' wrap='true'").getLines(), (Log{"Canción de", "batería", "interminable"}));
    EXPECT_NEAR(get("t").getHeight(), 3 * 24 * 1.2, 0.01);
    EXPECT_LT(lay("size='160,40'").getFittedFontSize(), 12);
    EXPECT_EQ(lay("size='160,40' wrap='true'").getLines().size(), 2u);
    // Two lines of 24 * 1.2 = 28.8 fit into 60 and a third does not, so the second ends in the
    // ellipsis.
    EXPECT_EQ(lay("size='150,60' wrap='true' overflow='ellipsis'").getLines(),
              (Log{"Canción de", "batería…"}));
    EXPECT_EQ(lay("size='140,40' overflow='ellipsis' upper='true'").getLines(), Log{"CANCIÓN…"});
    EXPECT_GT(lay("w='60' wrap='true' fontSize='20'").getLines().size(), 5u) << "a long word is broken";
}

TEST_F(PictureTest, TextIsCentredAndSharpAtAnyScale) {
    // HTH is symmetrical, so the middle of its ink is the middle of the text. Drawn at size 100,
    // it sets the sharpness and width that size 25 scaled by 4 must match.
    show("<text name='t' text='HTH' fontSize='100' size='100%,100%' align='center'/>");
    const auto [ink, sharpness] = measureInk();
    EXPECT_NEAR(ink.center().x, 200, 2);
    EXPECT_NEAR(ink.center().y, 150, 2);

    show("<text name='t' text='HTH' fontSize='25' size='100%,100%' align='center'/>");
    // Capturing on the way draws the text at each scale from 1 to 4. Glyphs kept from a smaller
    // scale would look soft at the end and lower the share of fully lit pixels.
    for (float scale = 1; scale <= 4; scale += 0.5f) {
        get("t").setScale(scale, scale);
        capture();
    }
    EXPECT_NEAR(measureInk().second, sharpness, 0.02);
    EXPECT_NEAR(measureInk().first.width, ink.width, 1);
}

}  // namespace
