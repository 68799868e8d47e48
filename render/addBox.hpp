#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/VertexArray.hpp>

// Appends a filled rectangle of whole pixels to a list of triangles, as two of them.
void addBox(sf::VertexArray& triangles, const sf::FloatRect& box, sf::Color colour);
