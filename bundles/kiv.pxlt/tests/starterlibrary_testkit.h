#pragma once
// The starter library's symbols as they are drawn: each a class definition with the
// properties a screen binds, the script that shows them, and its content of built-in entities.

#include <string>

namespace pxlttest {

struct StarterSymbol {
    const char* name;        // file name without ".pxl", also the label
    const char* properties;  // the interface's properties
    const char* script;      // the script section's content
    const char* content;     // the entities
};

// The colours a state shows: running, stopped.
#define KIV_STARTER_STATE_SCRIPT(property, shape)                   \
    "properties{ " property "{ set{ code=<?member." shape           \
    ".set(\"brush\", Brush.new("                                    \
    "(" property                                                    \
    " ~= 0) and Color.new(60, 190, 90) or Color.new(200, 70, 60), " \
    "Brush.SolidPattern))\nreturn " property "?> } } }"
#define KIV_STARTER_FLOW_SCRIPT(property, pipe)                                    \
    "properties{ " property "{ set{ code=<?if " property " ~= 0 then member." pipe \
    ".antStart() else member." pipe ".antStop() end\nreturn " property "?> } } }"

inline const StarterSymbol kStarterSymbols[] = {
    {"阀门", "state{ type=\"int\" access=271 }", KIV_STARTER_STATE_SCRIPT("state", "body"),
     "pipe{ id=\"inlet\"; ps=\"0,40|24,40\"; width=10; face=\"70,120,190\"; facewidth=80 }"
     "pipe{ id=\"outlet\"; ps=\"56,40|80,40\"; width=10; face=\"70,120,190\"; facewidth=80 }"
     "rectangle{ id=\"body\"; base={ x=24; y=26 } width=32; height=28; pen={ c=\"60,70,80\"; "
     "w=2 } brush={ c=\"200,70,60\" } }"
     "line{ id=\"stem\"; start={ x=40; y=26 } end={ x=40; y=10 } pen={ c=\"60,70,80\"; w=2 } }"
     "rectangle{ id=\"wheel\"; base={ x=26; y=4 } width=28; height=6; pen={ c=\"60,70,80\"; "
     "w=2 } brush={ c=\"120,130,140\" } }"},
    {"止回阀", "state{ type=\"int\" access=271 }", KIV_STARTER_STATE_SCRIPT("state", "disc"),
     "pipe{ id=\"inlet\"; ps=\"0,40|22,40\"; width=10; face=\"70,120,190\"; facewidth=80 }"
     "pipe{ id=\"outlet\"; ps=\"58,40|80,40\"; width=10; face=\"70,120,190\"; facewidth=80 }"
     "rectangle{ id=\"body\"; base={ x=22; y=22 } width=36; height=36; pen={ c=\"60,70,80\"; "
     "w=2 } brush={ c=\"230,232,236\" } }"
     "circle{ id=\"disc\"; base={ x=40; y=40 } radius=12; pen={ c=\"60,70,80\"; w=2 } "
     "brush={ c=\"200,70,60\" } }"},
    {"泵", "running{ type=\"int\" access=271 }", KIV_STARTER_STATE_SCRIPT("running", "body"),
     "pipe{ id=\"inlet\"; ps=\"0,48|20,48\"; width=10; face=\"70,120,190\"; facewidth=80 }"
     "pipe{ id=\"outlet\"; ps=\"40,24|40,0\"; width=10; face=\"70,120,190\"; facewidth=80 }"
     "rectangle{ id=\"foot\"; base={ x=16; y=70 } width=48; height=8; pen={ c=\"60,70,80\"; "
     "w=2 } brush={ c=\"120,130,140\" } }"
     "circle{ id=\"body\"; base={ x=40; y=48 } radius=22; pen={ c=\"60,70,80\"; w=3 } "
     "brush={ c=\"200,70,60\" } }"},
    {"电机", "running{ type=\"int\" access=271 }", KIV_STARTER_STATE_SCRIPT("running", "body"),
     "rectangle{ id=\"body\"; base={ x=8; y=20 } width=48; height=40; pen={ c=\"60,70,80\"; "
     "w=2 } brush={ c=\"200,70,60\" } }"
     "rectangle{ id=\"cap\"; base={ x=56; y=28 } width=8; height=24; pen={ c=\"60,70,80\"; "
     "w=2 } brush={ c=\"160,168,176\" } }"
     "line{ id=\"shaft\"; start={ x=64; y=40 } end={ x=80; y=40 } pen={ c=\"60,70,80\"; w=4 } }"
     "line{ id=\"fin1\"; start={ x=16; y=20 } end={ x=16; y=60 } pen={ c=\"90,100,110\"; w=1 } }"
     "line{ id=\"fin2\"; start={ x=32; y=20 } end={ x=32; y=60 } pen={ c=\"90,100,110\"; w=1 } }"
     "line{ id=\"fin3\"; start={ x=48; y=20 } end={ x=48; y=60 } pen={ c=\"90,100,110\"; w=1 } "
     "}"},
    {"储罐", "level{ type=\"real\" access=271 }",
     "properties{ level{ set{ code=<?local h = math.max(math.min(level, 1), 0) * 76\n"
     "if h > 0 then\nmember.fill.set(\"base\", Point.new(12, 78 - h))\n"
     "member.fill.set(\"height\", h)\nend\nmember.fill.set(\"visible\", h > 0)\n"
     "return level?> } } }",
     "rectangle{ id=\"shell\"; base={ x=10; y=0 } width=60; height=80; pen={ c=\"90,100,110\"; "
     "w=3 } brush={ c=\"255,255,255\" } }"
     "rectangle{ id=\"fill\"; base={ x=12; y=40 } width=56; height=38; pen={ c=\"60,130,210\" } "
     "brush={ c=\"90,160,230\" } }"},
    {"弯头", "flowing{ type=\"int\" access=271 }", KIV_STARTER_FLOW_SCRIPT("flowing", "pipe"),
     "pipe{ id=\"pipe\"; ps=\"0,24|56,24|56,80\"; width=14; face=\"70,120,190\"; facewidth=80; "
     "antPen={ c=\"255,255,255\"; w=3; s=2 } interval=200 }"},
    {"三通", "flowing{ type=\"int\" access=271 }",
     "properties{ flowing{ set{ code=<?if flowing ~= 0 then member.main.antStart() "
     "member.branch.antStart() else member.main.antStop() member.branch.antStop() end\n"
     "return flowing?> } } }",
     "pipe{ id=\"main\"; ps=\"0,24|80,24\"; width=14; face=\"70,120,190\"; facewidth=80; antPen={ "
     "c=\"255,255,255\"; w=3; s=2 } interval=200 }"
     "pipe{ id=\"branch\"; ps=\"40,24|40,80\"; width=14; face=\"70,120,190\"; facewidth=80; "
     "antPen={ c=\"255,255,255\"; w=3; s=2 } interval=200 }"},
    {"直管", "flowing{ type=\"int\" access=271 }", KIV_STARTER_FLOW_SCRIPT("flowing", "pipe"),
     "pipe{ id=\"pipe\"; ps=\"0,40|80,40\"; width=14; face=\"70,120,190\"; facewidth=80; antPen={ "
     "c=\"255,255,255\"; w=3; s=2 } interval=200 }"},
    {"风机", "running{ type=\"int\" access=271 }", KIV_STARTER_STATE_SCRIPT("running", "hub"),
     "circle{ id=\"housing\"; base={ x=40; y=40 } radius=34; pen={ c=\"60,70,80\"; w=3 } "
     "brush={ c=\"230,232,236\" } }"
     "line{ id=\"blade1\"; start={ x=40; y=12 } end={ x=40; y=68 } pen={ c=\"60,70,80\"; w=5 } }"
     "line{ id=\"blade2\"; start={ x=12; y=40 } end={ x=68; y=40 } pen={ c=\"60,70,80\"; w=5 } }"
     "circle{ id=\"hub\"; base={ x=40; y=40 } radius=9; pen={ c=\"60,70,80\"; w=2 } "
     "brush={ c=\"200,70,60\" } }"},
    {"换热器", "running{ type=\"int\" access=271 }", KIV_STARTER_STATE_SCRIPT("running", "shell"),
     "rectangle{ id=\"shell\"; base={ x=4; y=20 } width=72; height=40; lt_r=12; rt_r=12; "
     "lb_r=12; rb_r=12; pen={ c=\"60,70,80\"; w=2 } brush={ c=\"200,70,60\" } }"
     "line{ id=\"tube1\"; start={ x=10; y=30 } end={ x=70; y=30 } pen={ c=\"250,250,250\"; w=2 "
     "} }"
     "line{ id=\"tube2\"; start={ x=10; y=40 } end={ x=70; y=40 } pen={ c=\"250,250,250\"; w=2 "
     "} }"
     "line{ id=\"tube3\"; start={ x=10; y=50 } end={ x=70; y=50 } pen={ c=\"250,250,250\"; w=2 "
     "} }"
     "pipe{ id=\"hot\"; ps=\"20,20|20,0\"; width=8; face=\"200,90,70\"; facewidth=80 }"
     "pipe{ id=\"cold\"; ps=\"60,60|60,80\"; width=8; face=\"70,120,190\"; facewidth=80 }"},
    {"开关", "closed{ type=\"int\" access=271 }",
     "properties{ closed{ set{ code=<?if closed ~= 0 then member.blade.set(\"end\", "
     "Point.new(60, 40)) else member.blade.set(\"end\", Point.new(56, 18)) end\n"
     "return closed?> } } }",
     "line{ id=\"lead1\"; start={ x=0; y=40 } end={ x=20; y=40 } pen={ c=\"60,70,80\"; w=3 } }"
     "line{ id=\"lead2\"; start={ x=60; y=40 } end={ x=80; y=40 } pen={ c=\"60,70,80\"; w=3 } }"
     "circle{ id=\"pin1\"; base={ x=20; y=40 } radius=4; pen={ c=\"60,70,80\"; w=2 } "
     "brush={ c=\"255,255,255\" } }"
     "circle{ id=\"pin2\"; base={ x=60; y=40 } radius=4; pen={ c=\"60,70,80\"; w=2 } "
     "brush={ c=\"255,255,255\" } }"
     "line{ id=\"blade\"; start={ x=20; y=40 } end={ x=56; y=18 } pen={ c=\"60,70,80\"; w=3 } }"},
    {"指示灯", "on{ type=\"int\" access=271 }", KIV_STARTER_STATE_SCRIPT("on", "lamp"),
     "circle{ id=\"ring\"; base={ x=40; y=40 } radius=30; pen={ c=\"60,70,80\"; w=3 } "
     "brush={ c=\"160,168,176\" } }"
     "circle{ id=\"lamp\"; base={ x=40; y=40 } radius=22; pen={ c=\"90,100,110\"; w=1 } "
     "brush={ c=\"200,70,60\" } }"},
};

#undef KIV_STARTER_STATE_SCRIPT
#undef KIV_STARTER_FLOW_SCRIPT

// The drawing of a symbol as text: its definition, interface, script and content.
inline std::string starterSource(const StarterSymbol& symbol) {
    return std::string("pxl{ define{ label=\"") + symbol.name +
           "\"; autoname=true; prefix=\"entity\" } interface{ properties{ " + symbol.properties +
           " } } script{ type=\"lua\"; " + symbol.script + " } content{ " + symbol.content + " } }";
}

}  // namespace pxlttest
