/*
 * Describes the UI types to a type registry, so that content can name them and their fields. Each
 * chain starts with a record, asset or component and then pairs C++ members with the strings that
 * stand for them in JSON. The string is the content's key: changing it breaks the match with
 * existing content, while a member can be renamed freely as long as its string stays.
 */
#include "engine/content/register_ui.hpp"

#include "engine/graphics/sprite.hpp"
#include "engine/graphics/sprite_file.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace engine {

namespace {

void RegisterLayout(TypeRegistry& registry) {
    registry.Record<Rect>("Rect")
        .Field<&Rect::x>("x")
        .Field<&Rect::y>("y")
        .Field<&Rect::width>("width")
        .Field<&Rect::height>("height");
    // The content validator finds this type by the name "Sprite" and checks the sprites folder
    // only when the lookup succeeds, so the string must stay the same in both places. Sprite files
    // have a parser of their own, ParseSpriteFile, handed over here with the type.
    registry.Asset<Sprite>("Sprite", &ParseSpriteFile)
        .Field<&Sprite::name>("name")
        .Field<&Sprite::texturePath>("texturePath")
        .Field<&Sprite::rect>("rect")
        .Field<&Sprite::pivot>("pivot")
        .Field<&Sprite::pixelsPerUnit>("pixelsPerUnit");
    // Only what RectTransform adds to the plain transform is listed: ContentWriter writes the
    // Transform fields first, then these.
    registry.Component<RectTransform>()
        .Field<&RectTransform::anchorMin>("anchorMin")
        .Field<&RectTransform::anchorMax>("anchorMax")
        .Field<&RectTransform::pivot>("pivot")
        .Field<&RectTransform::anchoredPosition>("anchoredPosition")
        .Field<&RectTransform::sizeDelta>("sizeDelta");
    registry.Component<Canvas>()
        .Field<&Canvas::sortingOrder>("sortingOrder")
        .Field<&Canvas::referenceResolution>("referenceResolution")
        .Field<&Canvas::screenMatchMode>("screenMatchMode")
        .Field<&Canvas::matchWidthOrHeight>("matchWidthOrHeight")
        .Field<&Canvas::scaleFactor>("scaleFactor");
    registry.Component<CanvasGroup>()
        .Field<&CanvasGroup::alpha>("alpha")
        .Field<&CanvasGroup::interactable>("interactable")
        .Field<&CanvasGroup::blocksRaycasts>("blocksRaycasts");
}

// Clamped values go through their setters, so content cannot set them out of range.
void RegisterWidgets(TypeRegistry& registry) {
    // fillAmount is the one entry here with a setter; the rest are bound straight to their
    // members.
    registry.Component<Image>()
        .Field<&Image::sprite>("sprite")
        .Field<&Image::color>("color")
        .Field<&Image::type>("type")
        .Field<&Image::fillMethod>("fillMethod")
        .Field<&Image::fillOrigin>("fillOrigin")
        .Field<&Image::fillClockwise>("fillClockwise")
        .Property<&Image::fillAmount, &Image::SetFillAmount>("fillAmount")
        .Field<&Image::preserveAspect>("preserveAspect")
        .Field<&Image::raycastTarget>("raycastTarget");
    registry.Component<Button>()
        .Field<&Button::onClick>("onClick")
        .Field<&Button::interactable>("interactable")
        .Field<&Button::targetGraphic>("targetGraphic");
    // value is set through SetAuthoredValue; the limits, wholeNumbers and fillRect are plain
    // fields.
    registry.Component<Slider>()
        .Field<&Slider::minValue>("minValue")
        .Field<&Slider::maxValue>("maxValue")
        .Field<&Slider::wholeNumbers>("wholeNumbers")
        .Property<&Slider::value, &Slider::SetAuthoredValue>("value")
        .Field<&Slider::fillRect>("fillRect");
    registry.Component<HorizontalLayoutGroup>().Field<&HorizontalLayoutGroup::spacing>("spacing");
    registry.Component<Text>()
        .Field<&Text::text>("text")
        .Field<&Text::color>("color")
        .Field<&Text::fontSize>("fontSize")
        .Field<&Text::alignment>("alignment");
}

}  // namespace

void RegisterUiTypes(TypeRegistry& registry) {
    RegisterLayout(registry);
    RegisterWidgets(registry);
}

}  // namespace engine
