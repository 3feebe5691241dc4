/*
 * Loads the label font, then composes the interface atlas with it, and still returns usable art
 * when either is missing.
 */
#include "engine/graphics/interface_art.hpp"

#include "engine/graphics/mip_chain.hpp"

namespace engine {

InterfaceArt PrepareInterfaceFont(const std::filesystem::path& contentFolder) {
    InterfaceArt art;
    const std::filesystem::path file = FindLabelFont(contentFolder);
    if (std::optional<Font> font = file.empty() ? std::nullopt : Font::Load(file)) {
        art.font = std::make_unique<Font>(std::move(*font));
    } else {
        art.warnings.push_back("No label font (DejaVu Sans) was found: labels are not drawn");
    }
    return art;
}

InterfaceArt PrepareInterfaceArt(const std::filesystem::path& contentFolder) {
    InterfaceArt art = PrepareInterfaceFont(contentFolder);
    std::string problem;
    // The font must be in art by now, because composing rewrites its glyph coordinates in place.
    // The mip chain comes after, so that its levels include the baked glyphs.
    art.atlas = ComposeInterfaceAtlas(contentFolder, art.font.get(), problem);
    if (art.atlas) {
        art.atlasLevels = MipChain(art.atlas->pixels);
    }
    return art;
}

}  // namespace engine
