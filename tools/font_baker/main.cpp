// Bakes bitmap fonts:
//   font_baker <font.ttf> <pixel size> <output.qfnt> [--crisp] [--chars 32-126,160-255] [--page-size N]
//              [+ <font.ttf> <pixel size> <output.qfnt> [options]]... [--pages <folder/stem>]
// Fonts joined by "+" share their pages, written once as "<stem>_<n>.png" ("--pages"); each font names them
// from its own folder.
#include "FontBaker.h"
#include "common/ImageFiles.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
int usage()
{
	std::fprintf(stderr, "usage: font_baker <font.ttf> <pixel size> <output.qfnt> [--crisp] [--chars RANGES] "
	                     "[--page-size N] [+ <font.ttf> <pixel size> <output.qfnt> [options]]... "
	                     "[--pages FOLDER/STEM]\n");
	return 2;
}

struct Request
{
	std::string fontPath;
	std::string outputPath;
	FontBaker::Options options;
};

// Reads one font's arguments from argv[i] on, up to a "+" or the end; false when they are not such.
bool readRequest(int argc, char** argv, int& i, Request& request, std::string& pagesStem)
{
	if (i + 3 > argc)
		return false;
	char* end = nullptr;
	request.fontPath = argv[i];
	const long size = std::strtol(argv[i + 1], &end, 10);
	if (!end || *end || size < 4 || size > 256)
		return false;
	request.options.pixelSize = static_cast<int>(size);
	request.outputPath = argv[i + 2];
	for (i += 3; i < argc && std::string(argv[i]) != "+"; ++i)
	{
		const std::string option = argv[i];
		if (option == "--crisp")
			request.options.crisp = true;
		else if (option == "--chars" && i + 1 < argc && parseCharacterRanges(argv[i + 1], request.options.ranges))
			++i;
		else if (option == "--page-size" && i + 1 < argc)
		{
			const long pageSize = std::strtol(argv[++i], &end, 10);
			if (!end || *end || pageSize < 16 || pageSize > 4096)
				return false;
			request.options.pageSize = static_cast<int>(pageSize);
		}
		else if (option == "--pages" && i + 1 < argc && *argv[i + 1])
			pagesStem = argv[++i];
		else
			return false;
	}
	return true;
}
} // namespace

int main(int argc, char** argv)
{
	std::vector<Request> requests;
	std::string pagesStem;
	for (int i = 1; i < argc; ++i)
	{
		requests.emplace_back();
		if (!readRequest(argc, argv, i, requests.back(), pagesStem))
			return usage();
	}
	// Several fonts on one set of pages need the pages' name.
	if (requests.empty() || (requests.size() > 1 && pagesStem.empty()))
		return usage();
	ImageFiles images;
	if (!images.isReady())
	{
		std::fprintf(stderr, "font_baker: no image library device\n");
		return 1;
	}
	std::vector<std::unique_ptr<FontBaker>> bakers;
	std::vector<FontBaker*> fonts;
	std::vector<std::string> outputs;
	std::string error;
	for (const Request& request : requests)
	{
		bakers.push_back(std::make_unique<FontBaker>(images, request.options));
		if (!bakers.back()->rasterise(request.fontPath, error))
		{
			std::fprintf(stderr, "font_baker: %s: %s\n", request.fontPath.c_str(), error.c_str());
			return 1;
		}
		fonts.push_back(bakers.back().get());
		outputs.push_back(request.outputPath);
	}
	const bool done =
	    FontBaker::place(fonts, error) &&
	    (pagesStem.empty() ? fonts.front()->write(outputs.front(), error)
	                       : FontBaker::writeShared({fonts.begin(), fonts.end()}, outputs, pagesStem, error));
	if (!done)
	{
		std::fprintf(stderr, "font_baker: %s\n", error.c_str());
		return 1;
	}
	return 0;
}
