# Sourced by the test scripts. Tests that read pixels back from windows on the shared virtual screen run one at a
# time, so no other window covers theirs; everything else may run in parallel. One of them plays a level in real
# time, hence their longer timeout.
on_screen='^([A-Za-z]+/)?(WindowedDevice|GuardFixture|SceneManagerRender|ParticleDraw|RenderedNodesTest|ListDraw|RenderedAtlasTest|RenderedQuads|GameCursor|GameProcess|[A-Za-z]*Screens|[A-Za-z]*Screenshots?(Test)?)\.'
