#pragma once

// Where the game puts the ink of a line of text, worked out from its own font file and layout, to compare
// with the ink the window shows: a test of the game program can tell which words a control shows.

#include "SceneFileLayout.h"
#include "TextFitCheck.h"
#include "content/CBitmapFont.h"
#include "content/CReadFile.h"
#include "content/CXMLReader.h"
#include "nodes/TextNode.h"

#include <string>
#include <vector>

// Left and right end of the ink of a line of text on the virtual screen.
struct InkSpan
{
	float left = 0.0f, right = 0.0f;
	bool empty = true;
};

// The game's font of that file, its glyph metrics alone (no pages): null when it cannot be read.
inline SmartPointer<CFont> readFont(const std::string& path)
{
	SmartPointer<CReadFile> input(new CReadFile(path.c_str()));
	if (!input->isOpen())
		return nullptr;
	CXMLReader reader(input.get());
	while (reader.read())
		if (reader.getNodeType() == XML_NODE_ELEMENT && reader.getNodeName() == L"Font")
		{
			SmartPointer<CFont> font(new CBitmapFont(ContentRef()));
			font->load(&reader);
			return font;
		}
	return nullptr;
}

// Where the game lays out the ink of a text in a box of that font and size, aligned (1 left or top, 2
// centred) and wrapped as asked: each line's ink and each glyph's, on the virtual screen.
struct LaidOutText
{
	std::vector<textfit::Ink> lines;
	std::vector<textfit::Ink> glyphs;
};

inline LaidOutText laidOutText(CFont* font, float size, const SceneNodeRect& box, const irr::core::stringw& text,
                               int hAlign, int vAlign, bool wrap)
{
	SmartPointer<TextNode> node(new TextNode());
	node->setBounds({box.width, box.height, 0.0f});
	node->setFont(font);
	node->setFontSize(size);
	node->setTextHAlign(hAlign);
	node->setTextVAlign(vAlign);
	node->setWordWrap(wrap);
	node->setText(text);
	const auto onScreen = [&](textfit::Ink ink)
	{
		ink.left += box.x, ink.right += box.x, ink.top += box.y, ink.bottom += box.y;
		return ink;
	};
	LaidOutText laid;
	for (irr::u32 line = 0; line < node->getLineCount(); ++line)
	{
		laid.lines.push_back(onScreen(textfit::lineInk(*node, line)));
		for (const textfit::Ink& glyph : textfit::glyphInks(*node, line))
			laid.glyphs.push_back(onScreen(glyph));
	}
	return laid;
}

// Where the game lays out the ink of the text in a one-line box of that font, size and alignment
// (1 left, 2 centred).
inline InkSpan laidOutInk(CFont* font, float size, const SceneNodeRect& box, const irr::core::stringw& text,
                          int hAlign = 1)
{
	const LaidOutText laid = laidOutText(font, size, box, text, hAlign, 1, false);
	if (laid.lines.empty() || laid.lines[0].empty)
		return {box.x, box.x, true};
	return {laid.lines[0].left, laid.lines[0].right, false};
}
