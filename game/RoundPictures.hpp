#pragma once

#include "assets/MediaFolder.hpp"
#include "game/RoundMedia.hpp"
#include "kit/MultiResourceCache.hpp"

#include <memory>

// The pictures and the font of a game, loaded through the cache and shared with it for as long as this holder
// lives: the game, a replay and the benchmarks load the same set the same way.
class RoundPictures
{
public:
    // A file that cannot be loaded raises kit::ResourceLoadingException naming its path.
    RoundPictures(kit::MultiResourceCache& cache, const MediaFolder& media);

    RoundMedia media() const;

private:
    std::shared_ptr<sf::Texture> player;
    std::shared_ptr<sf::Texture> background;
    std::shared_ptr<sf::Texture> regionSelector;
    std::shared_ptr<sf::Texture> time;
    std::shared_ptr<sf::Texture> dust;
    std::shared_ptr<sf::Font> font;
};
