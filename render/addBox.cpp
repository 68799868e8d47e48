/*
 * Appends a rectangle as two triangles that share its top-left to bottom-right diagonal: six
 * vertices in all, each with the one colour.
 */
#include "render/addBox.hpp"

void addBox(sf::VertexArray& triangles, const sf::FloatRect& box, sf::Color colour)
{
    const float right = box.left + box.width;
    const float bottom = box.top + box.height;
    const sf::Vector2f corners[] = {{box.left, box.top}, {right, box.top}, {right, bottom},
                                    {box.left, box.top}, {right, bottom},  {box.left, bottom}};
    for (const sf::Vector2f& corner : corners)
        triangles.append(sf::Vertex(corner, colour));
}
