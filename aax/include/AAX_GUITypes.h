// AAX_Point: a size or position in the host's view, vertical first.
#pragma once

struct AAX_Point
{
    float vert;
    float horz;
};
