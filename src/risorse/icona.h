// The program's icon MAINICON: one picture of 32 x 32 pixels in 16 colours,
// the application's icon and, the same, the main window's.
//
// It is compiled in from mainicon.xpm as XPM data and read by Qt's own XPM
// reader. A picture read from a file or a resource goes through the image
// reader, which loads every image-format plugin installed (GIF, ICO, JPEG and
// libjpeg) to ask each whether it reads the picture: at every start, for
// nothing.
#pragma once

class QIcon;
class QImage;

QImage ImmagineMAINICON();
QIcon IconaMAINICON();
