"""The text of a level's Level.qscn, shared by the tools that write levels (make_levels.py, make_campaign.py).

A level scene is its ground picture in two halves, the building places under "Buildings" (their TemplateName
is the record they start with), the empty "CargosNode" layer the game fills, the "Pedestrians" layer the level
hides, and the life of the city: once-spawners that each make one object of levels/common/Movers.qscn, by
chance, when the level is first drawn.
"""

# Counts and chances in percent (ShowLevelPercent) of the spawners every level has: about one bird a level
# crosses the sky, three walkers of six take the pavements, gulls circle in two levels of five, and a child
# lets go of a balloon in one level of seven. The water always moves.
BIRDS = (3, 35)
WALKERS = (6, 50)
GULLS = 40
BALLOON = 15
WAVES = 100
# What a walker wears (states of the walker's body).
COATS = 'OrangeCoat;BlueCoat;RedCoat'
# Each layer fades in when the level is shown ("NavTo", the state the world's scene manager plays), while
# the play screen around it fades in over the loading screen.
APPEAR = ['\t\t<States>',
          '\t\t\t<State Name="NavTo">',
          '\t\t\t\t<Animator Type="KeyFrame">',
          '\t\t\t\t\t<Properties><color Name="TintColor" Value="00ffffff"/></Properties>',
          '\t\t\t\t\t<KeyFrame t="0" Value0="00ffffff"/>',
          '\t\t\t\t\t<KeyFrame t="250" i="0" Value0="ffffffff"/>',
          '\t\t\t\t</Animator>',
          '\t\t\t</State>',
          '\t\t</States>']



def properties(indent, items):
    """<Properties> of (kind, name, value) items."""
    tab = '\t' * indent
    return ([tab + '<Properties>'] + ['%s\t<%s Name="%s" Value="%s"/>' % (tab, kind, name, value)
                                      for kind, name, value in items] + [tab + '</Properties>'])


def layer(name, depth, children):
    """A plain node over the whole level holding spawners; it never takes a click."""
    items = [('string', 'Name', name)]
    if depth:
        items.append(('vector3d', 'Position', '0;0;%d' % depth))
    items += [('vector3d', 'Bounds', '1024;768;0'), ('bool', 'CanBeHit', 'false')]
    lines = ['\t<SceneNode Type="BaseNode">'] + properties(2, items) + APPEAR
    for child in children:
        lines += child
    return lines + ['\t</SceneNode>']


def spawner(name, templates, percent, at=None, states=None):
    """A once-spawner at the point (relative to its layer) that makes one of the templates and gives its
    children one of the states."""
    items = [('string', 'Name', name)]
    if at:
        items.append(('vector3d', 'Position', '%d;%d;0' % at))
    items += [('bool', 'CanBeHit', 'false'), ('string', 'ObjTemplateIDs', templates)]
    if states:
        items.append(('string', 'ObjState', states))
    items.append(('int', 'ShowLevelPercent', percent))
    return ['\t\t<SceneNode Type="OnceSpawnerNode">'] + properties(3, items) + ['\t\t</SceneNode>']


def decoration(waves, gulls, balloon):
    """The three layers of the city's life. waves: top-left corners of the wave patches on the water the level
    shows; gulls: the point they circle; balloon: where it rises from (all on the screen, clear of the panels).

    Waves lie on the ground, under everything else. Walkers and birds pick their own routes in their layer's
    space, so their spawners stand at its origin; a walker needs the level scene as its third ancestor
    (walker, spawner, layer). The sky is above every building and vehicle, below the weather."""
    water = [spawner('Wave%d' % (i + 1), 'LakeWave', WAVES, at) for i, at in enumerate(waves)]
    walkers = [spawner('Walker%d' % (i + 1), 'Pedestrian', WALKERS[1], states=COATS) for i in range(WALKERS[0])]
    sky = [spawner('Bird%d' % (i + 1), 'Bird', BIRDS[1]) for i in range(BIRDS[0])]
    sky += [spawner('Gulls', 'CirclingGull', GULLS, gulls), spawner('Balloon', 'Balloon', BALLOON, balloon)]
    lines = []
    if water:
        lines += layer('Water', -50, water)
    return lines + layer('Walkers', 0, walkers) + layer('Sky', 1000, sky)


def level_scene(comment, ground, places, life):
    """comment: the two lines of the file's comment; ground: the atlas path of the ground's halves with a %s for
    'Left' and 'Right'; places: (name, x, y, template, owned) in drawing order; life: the arguments of
    decoration() as a dictionary."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<!-- %s' % comment[0],
             '     %s -->' % comment[1],
             '<SceneNode Type="SceneNode" ClassOverride="GGameLevelScene">',
             '\t<Properties>',
             '\t\t<string Name="Name" Value="Level"/>',
             '\t\t<vector3d Name="Bounds" Value="1024;768;0"/>',
             '\t</Properties>',
             '\t<SceneNode Type="BaseNode">',
             '\t\t<Properties>',
             '\t\t\t<string Name="Name" Value="Ground"/>',
             # Below the lots and buildings: at the same depth the draw order of a tie is not defined.
             '\t\t\t<vector3d Name="Position" Value="0;0;-100"/>',
             '\t\t\t<vector3d Name="Bounds" Value="1024;768;0"/>',
             '\t\t\t<bool Name="CanBeHit" Value="false"/>',
             '\t\t</Properties>'] + APPEAR
    for half, x in (('Left', 0), ('Right', 512)):
        lines += ['\t\t<SceneNode Type="SpriteNode">',
                  '\t\t\t<Properties>',
                  '\t\t\t\t<string Name="Name" Value="Ground%s"/>' % half,
                  '\t\t\t\t<vector3d Name="Position" Value="%d;0;0"/>' % x,
                  '\t\t\t\t<vector3d Name="Bounds" Value="512;768;0"/>',
                  '\t\t\t\t<bool Name="CanBeHit" Value="false"/>',
                  '\t\t\t\t<atlasTexture Name="AtlasTexture" Value="%s"/>' % (ground % half),
                  '\t\t\t</Properties>',
                  '\t\t</SceneNode>']
    lines += ['\t</SceneNode>',
              '\t<SceneNode Type="ControlNode">',
              '\t\t<Properties>',
              '\t\t\t<string Name="Name" Value="Buildings"/>',
              '\t\t\t<vector3d Name="Bounds" Value="1024;768;0"/>',
              '\t\t</Properties>'] + APPEAR
    for name, x, y, template, owned in places:
        lines += ['\t\t<SceneNode Type="GBuildingNode">',
                  '\t\t\t<Properties>',
                  '\t\t\t\t<string Name="Name" Value="%s"/>' % name,
                  '\t\t\t\t<vector3d Name="Position" Value="%d;%d;0"/>' % (x, y),
                  '\t\t\t\t<vector3d Name="Bounds" Value="144;72;0"/>',
                  '\t\t\t\t<string Name="TemplateName" Value="%s"/>' % template]
        if owned:
            lines.append('\t\t\t\t<bool Name="IsOwnedByThePlayer" Value="true"/>')
        lines += ['\t\t\t</Properties>', '\t\t</SceneNode>']
    lines += ['\t</SceneNode>']
    for name in ('CargosNode', 'Pedestrians'):
        lines += ['\t<SceneNode Type="BaseNode">',
                  '\t\t<Properties>',
                  '\t\t\t<string Name="Name" Value="%s"/>' % name,
                  '\t\t\t<vector3d Name="Bounds" Value="1024;768;0"/>',
                  '\t\t\t<bool Name="CanBeHit" Value="false"/>',
                  '\t\t</Properties>'] + APPEAR + ['\t</SceneNode>']
    lines += decoration(**life)
    lines.append('</SceneNode>')
    return '\n'.join(lines) + '\n'
