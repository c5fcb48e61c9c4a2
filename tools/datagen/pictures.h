#pragma once
#include "art.h"

// Painters of the default show's textures, one per texture (a few take an index for
// families of similar pictures). Each draws a picture of the given size.

// Photo-like pictures: scene materials, planes and the picture flipper.
Art DrawSheep(int w, int h);
Art DrawDjHead(int w, int h);
Art DrawDjBody(int w, int h);
Art DrawSunglasses(int w, int h);
Art DrawPowerGranny(int w, int h);
Art DrawFlowerField(int w, int h);
Art DrawMouth(int kind, int w, int h);  // 0 kiss, 1 hungry, 2 hungrier, 3 licking, 4 open
Art DrawSingleFlower(int w, int h);
Art DrawTwoFlowers(int w, int h);
Art DrawHippo(int w, int h);
Art DrawFist(int w, int h);
Art DrawHairpiece(int w, int h);
Art DrawEyes(int w, int h);
Art DrawLollipop(int w, int h);
Art DrawBoot(int variant, int w, int h);
Art DrawDrinkLabel(int w, int h);
Art DrawFlipFrame(int frame, int w, int h);  // frames 0..4 of the flip-book
Art DrawHairStrands(int w, int h);
Art DrawHairPlane(int w, int h);
Art DrawFluffball(int w, int h);
Art DrawFluffSign(int w, int h);
Art DrawBark(int w, int h);
Art DrawAcorn(int w, int h);
Art DrawGangster(int w, int h);
Art DrawSportsCar(int w, int h);
Art DrawCap(int w, int h);

// Backdrops: the 24 slideshow pictures, the greetings wall and the credits wall.
Art DrawBackdrop(int index, int w, int h);
Art DrawGreetingsWall(int w, int h);
Art DrawCreditsWall(int w, int h);

// Sprites and captions drawn by the parts.
Art DrawSpotlightBeam(int w, int h);
Art DrawCountIn(int w, int h);
Art DrawRecordPlate(int w, int h);
Art DrawTitlePieces(int w, int h);
Art DrawMirrorTiles(int w, int h);
Art DrawStar(int w, int h);
Art DrawLogo(int w, int h);
Art DrawCollagePieces(int w, int h);
Art DrawFlowerStrip(int w, int h);
Art DrawPetal(int w, int h);
Art DrawOneUp(int w, int h);
Art DrawCaption(int which, int w, int h);   // 0..6, the one-line captions (see the table)
Art DrawGreeting(int index, int w, int h);  // 0..7
Art DrawTwoLineCaption(int w, int h);
Art DrawSprayTitle(int w, int h);
Art DrawFlare(int w, int h);
Art DrawFigure(int w, int h);
Art DrawDollar(int w, int h);

// Palette (PCX) textures.
Art DrawGrain(int w, int h);
Art DrawDarkGrain(int w, int h);
Art DrawSprayDot(int w, int h);
Art DrawHeart(int w, int h);
