/*
 * Loads a game's five textures and its font through the resource cache when constructed, keeps a
 * share of each, and passes them on together as one RoundMedia.
 */
#include "game/RoundPictures.hpp"

#include "assets/Assets.hpp"

RoundPictures::RoundPictures(kit::MultiResourceCache& cache, const MediaFolder& media)
    : player(loadTexture(cache, media, "player"))
    , background(loadTexture(cache, media, "background"))
    , regionSelector(loadTexture(cache, media, "region_selector"))
    , time(loadTexture(cache, media, "time"))
    , dust(loadTexture(cache, media, "dust"))
    , font(loadFont(cache, media))
{
}

RoundMedia RoundPictures::media() const
{
    return RoundMedia{*player, *background, *regionSelector, *time, *dust, *font};
}
