/*
 * Hands the arguments and standard streams to GalleryMain and returns its result.
 */
#include <iostream>

#include "Gallery.h"

int
main(int argc, char** argv)
{
	return gallery::GalleryMain(argc, argv, std::cout, std::cerr);
}
