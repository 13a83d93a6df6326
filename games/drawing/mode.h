#pragma once
// MODE: the tools of a drawing board, by the number scene data stores.
//   TEXT          reveal the cover picture where the brush goes
//   ADDTEXT       print the stamp picture centred on the finger
//   CO            paint in the brush colour, radius R
//   BIGCO         paint in the brush colour, radius 3 R (still inside the stroke's box grown by R)
//   DEL           erase
//   SEVEL         rainbow: as CO while the colour changes every 0.05 s
//   YELLOWBOUND   paint with a yellow rim
//   INVISIONBOUND paint with a soft, lighter, see-through rim
enum class MODE { TEXT = 0, ADDTEXT = 1, CO = 2, BIGCO = 3, DEL = 4, SEVEL = 5, YELLOWBOUND = 6, INVISIONBOUND = 7 };
