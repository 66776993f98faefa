// The five rumour tables of the pub: ".\Data\T-Team.tlk" (by rival company 1-22), "T-Town.tlk"
// (by town index 0-36), "T-Job.tlk" (by contract kind 0-10), "T-Step.tlk" (by fame level 0-19)
// and "T-Pub.tlk" (0-9: 0 and 1 townsfolk chatter, 2 item requests, 3 the keeper's fallback,
// 5 townsfolk with nothing left to say, 6 hunt gossip; 4 and 7-9 are loaded but not used).
// Each is a selector (ID = n, STEP = n in T-Step.tlk) followed by its quoted lines.
//
// The check loads each file through the rumour tables and reads the lines back from them; the
// scanner's own pass finds lines for numbers the tables have no room for.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/BTokenizer.h"
#include "data/RuleTables.h"
#include "story/BRumorDB.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/SampleGame.h"
#include "world/WFPlayer.h"

namespace {

// One selector number with the lines that may be spoken for it. TableLines writes the entries out
// in the order they stand here, and CheckRumourArea later looks the numbers up again in the file
// on disk, so an entry has to lie within the first and last of its table.
struct Entry {
    int number;
    // These point at string literals, which live as long as the program, so the static table can
    // hold bare pointers. TableLines puts the quotes around each line and escapes nothing, so a
    // line must not contain a double quote itself.
    std::vector<const char*> lines;
};

// One talk file: where it goes, how it selects and which numbers it must cover. The writer uses
// the path, selector and entries; the check uses the path, selector and range and takes the lines
// from the file, so a file with edited wording still passes if its numbers and tags hold.
struct Table {
    const char* path;
    // Used on both sides: TableLines writes this word before each number, and ReadTable compares
    // it with STEP to decide which keywords to recognise.
    const char* selector;
    // Both ends are included, so 0 and 36 mean 37 numbers. Each number in the range must have at
    // least one line, and lines for a number outside it are reported.
    int first, last;  // the numbers the game looks up
    std::vector<Entry> entries;
};

// A line names no company or mercenary that the tags might not pick: the tags are filled from
// a context drawn apart from the table the line comes from.
const std::vector<Table>& Tables() {
    // Built once, on the first call, and shared by reference afterwards. The order matters:
    // CheckRumourArea passes a table's position here to BRumorDB as its group number, so inserting
    // or moving a table would load the ones after it under the wrong group.
    static const std::vector<Table> tables = {
        {".\\Data\\T-Team.tlk", "ID", 1, 22, {
            {1, {"흑사자 부대는 검은 사자 깃발을 앞세운 노련한 용병단이라네. 한번 맡은 일은 끝까지 해낸다지.",
                 "흑사자 부대와 길에서 마주치면 통행료를 내는 게 속 편할 걸세."}},
            {2, {"이그로스 용병단은 돈만 주면 누구 편이든 든다는 소문이야.", "이그로스 용병단 녀석들이 요즘 남쪽 길목을 자주 지킨다더군."}},
            {3, {"스콜피온 도적단은 용병단이라기보다 도적 떼지. 마을을 털고 다닌다네.", "스콜피온 도적단이 어느 높으신 분과 손을 잡았다는 소문이 있어."}},
            {4, {"레이젤 블레이드는 검술 하나는 최고라는 용병단이지. 수는 적어도 얕보면 안 돼.", "레이젤 블레이드의 대장은 결투를 좋아한다더군."}},
            {5, {"백사자 기창단은 기마병과 창병이 주력이야. 평원에서 만나면 당해 낼 수가 없지.", "백사자 기창단과 흑사자 부대는 오랜 앙숙이라네."}},
            {6, {"에드워즈 장갑기사단은 무거운 갑옷을 두른 기사들이지. 느리지만 좀처럼 쓰러지지 않아.", "에드워즈 장갑기사단을 상대하려면 포병을 준비하게."}},
            {7, {"바라쿤 용병부대는 산길에 밝아. 매복을 조심하게.", "바라쿤 용병부대가 요즘 의뢰를 가리지 않고 맡는다더군."}},
            {8, {"레오피네스용병단은 궁수가 많기로 유명하지.", "레오피네스용병단이 숲 근처에 진을 쳤다는 소문이야."}},
            {9, {"피의깃발진격부대는 한번 돌격하면 멈추지 않는 무서운 녀석들이야.", "피의 깃발이 보이면 길을 돌아가는 게 상책이지."}},
            {10, {"암흑천사의 죽음의 부대... 이름만 들어도 소름이 돋지. 포로를 남기지 않는다네.",
                  "죽음의 부대 대장이 암흑조드근위부대도 함께 거느린다는 소문이 있어."}},
            {11, {"미친사자군단은 이름처럼 앞뒤 가리지 않고 덤벼들지.", "미친사자군단은 싸움보다 술을 더 좋아한다는 말도 있어."}},
            {12, {"발레리아장갑군단은 어느 왕국의 정규군 출신들이라더군.", "발레리아장갑군단은 성 싸움에 강하다네."}},
            {13, {"모리카해방기구는 잃어버린 고향을 되찾겠다며 싸우는 자들이야.", "모리카해방기구는 돈보다 명분을 따진다는군."}},
            {14, {"암흑조드근위부대는 죽음의 부대와 같은 대장 밑에 있다네.", "조드 근위부대의 검은 갑옷을 보면 다들 길을 비킨다지."}},
            {15, {"붉은태양부대에는 사막 출신 용병들이 많아. 더위에도 끄떡없지.", "붉은태양부대가 세레스 쪽에서 움직인다더군."}},
            {16, {"프레데릭 용병부대는 규율이 엄하기로 유명해.", "프레데릭 용병부대는 보수를 떼이면 의뢰인을 끝까지 쫓는다네."}},
            {17, {"드레드포드 용병부대는 투석기와 대포를 잘 다루지.", "드레드포드 용병부대가 요즘 공성전 의뢰만 맡는다는 소문이야."}},
            {18, {"브림힐트 근위대는 몰락한 왕가를 모시던 기사들이라더군.", "브림힐트 근위대는 예의 바르지만, 칼을 뽑으면 사정이 없다네."}},
            {19, {"루베넴 기갑군단은 기마병만으로 이루어진 용병단이야.", "루베넴 기갑군단이 지나간 길엔 말발굽 자국만 남는다지."}},
            {20, {"에쉬튼 용병단은 아직 이름 없는 신참들이지만 기세가 좋아.", "에쉬튼 용병단이 레이반 용병단을 맞수로 여긴다더군."}},
            {21, {"테오도르 장갑군단은 돈이 많아 장비가 좋지.", "테오도르 장갑군단과 발레리아장갑군단은 서로 흉내를 낸다고 헐뜯는 사이야."}},
            {22, {"켈리먼 도적단은 켈리먼 산맥을 근거지로 삼은 도적들이야.", "켈리먼 산맥을 넘을 땐 도적단에게 줄 통행료를 챙겨 두게."}},
        }},
        {".\\Data\\T-Town.tlk", "ID", 0, 36, {
            {0, {"소로스 평야는 넓고 기름진 땅이지. 도적떼가 자주 노린다네.", "소로스 평야의 마을들은 히엔성의 보호를 받고 있다네."}},
            {1, {"히엔성은 이 땅에서 가장 큰 성이지. 성주님은 어질기로 소문났다네.", "히엔성의 기사 메르큐스는 성주님의 오른팔이라지."}},
            {2, {"베다의 숲은 깊고 어두워서 길을 잃기 쉽네.", "베다의 숲에는 엘프 궁수들이 산다는 전설이 있지."}},
            {3, {"에드란의 용병길드에는 큰 의뢰가 자주 들어온다네.", "에드란 주점은 비밀 이야기가 오가는 곳이라는 소문이 있지."}},
            {4, {"벨라스는 작지만 넉넉한 마을이야. 그래서 도적들이 자주 노리지.", "벨라스의 포도주는 이 땅에서 제일이라네."}},
            {5, {"트레비아 사람들은 활을 잘 쏘지. 그곳 길드에서 궁수를 구할 수 있다네.", "트레비아 서쪽 바람 언덕에는 바람이 그칠 날이 없다지."}},
            {6, {"브로만 성의 성주님이 병으로 누운 뒤로 집사 볼타가 성을 다스린다더군.", "브로만 성 길드에서는 훌륭한 기마병을 길러 낸다네."}},
            {7, {"클라노드 땅의 티모스 마을은 조용하고 인심이 좋은 곳이야.", "클라노드 북쪽 산에서는 그리폰이 내려온다는군."}},
            {8, {"프로테츠는 남쪽에서 가장 큰 교역 도시지. 없는 물건이 없다네.", "프로테츠 길드에서는 사이클롭스도 다룬다는 소문이 있어."}},
            {9, {"켈리먼 산맥은 험한 산길이라 도적들이 숨어 살기 좋지.", "켈리먼 산맥을 넘으면 훈트발룬까지 길이 짧아진다네."}},
            {10, {"튀베르성은 강가에 세워진 튼튼한 성이야. 그곳 철퇴병이 강하기로 유명하지.", "튀베르성 성주는 용병을 잘 믿지 않는다네."}},
            {11, {"에뮈즈는 히엔성 남쪽의 평화로운 마을이지. 사원의 사제님이 인자하시다네.", "에뮈즈 주점의 고기 요리는 한번 먹어 볼 만하지."}},
            {12, {"오즈본 마을은 숲속의 사냥꾼 마을이야.", "오즈본 마을 사원에는 귀한 두루마리가 많다더군."}},
            {13, {"알테아는 눈 덮인 북쪽의 성이야. 그리폰 기수를 길러 낸다네.", "알테아 북쪽 알페르노가의 신전에는 고렘이 잠들어 있다는 전설이 있지."}},
            {14, {"에티즈 평원은 길이 사방으로 뻗어 있어 용병단들이 자주 마주치는 곳이지.", "에티즈 평원에서는 큰 전투가 여러 번 있었다네."}},
            {15, {"프란시스 평원은 남쪽 교역로가 지나는 곳이야. 상인들이 자주 털린다네.", "프란시스 평원 너머 세레스에는 사막이 펼쳐져 있지."}},
            {16, {"라에프 평원은 북쪽으로 가는 길목이라네.", "라에프 평원의 밀밭은 끝이 보이지 않을 정도지."}},
            {17, {"알페르노가의 신전은 눈 속의 오래된 신전이야. 그곳 사제들은 고렘을 부린다네.", "그 신전에 가면 비룡의 깃털을 구할 수 있다는 소문이 있어."}},
            {18, {"드래곤 루트는 옛날 용들이 날아다니던 길이라 붙은 이름이지.", "드래곤 루트의 바위산에는 아직도 용이 산다는 사람도 있어."}},
            {19, {"얼음 고개는 한겨울엔 지나갈 수가 없다네.", "얼음 고개를 넘으면 용의 둥지가 나온다지."}},
            {20, {"바람 언덕 꼭대기에 서면 트레비아가 한눈에 보인다네.", "바람 언덕에서는 이상한 피리 소리가 들린다는군."}},
            {21, {"용의 둥지에는 아무도 가지 않아. 돌아온 사람이 없거든.", "용의 둥지 근처에서 용의 비늘을 주웠다는 사냥꾼이 있었지."}},
            {22, {"에뮈즈로 가는 길목에 요즘 용병단들이 자주 진을 친다더군.", "에뮈즈 근방 길에서는 통행료를 요구하는 무리가 있다네."}},
            {23, {"히엔성과 벨라스 사이의 길은 조심하게. 매복하기 좋은 곳이거든.", "벨라스 근방 고갯길에서 싸움이 났다는 소문이야."}},
            {24, {"트레비아 근방 숲길에서 용병단끼리 부딪혔다는군.", "트레비아로 가는 숲길은 해가 지면 지나지 말게."}},
            {25, {"훈트발룬으로 가는 숲길은 춥고 험해. 도적도 자주 나오지.", "훈트발룬 근방 숲에서 늑대 울음이 그치지 않는다네."}},
            {26, {"켈리먼 산맥 어귀에서 도적들이 길을 막는다네.", "켈리먼 산맥 근방 고개는 낙석을 조심해야 하지."}},
            {27, {"알테아로 가는 눈길에서는 발을 헛디디지 않게 조심하게.", "알테아 근방 눈밭에서 용병단이 길을 막고 있다더군."}},
            {28, {"브로만 성 동쪽 길목에 낯선 병사들이 진을 쳤다는군.", "브로만 성 근방 언덕에서는 성이 훤히 내려다보인다네."}},
            {29, {"프로테츠 남쪽 사막길은 물이 귀해. 넉넉히 챙기게.", "프로테츠 근방 모래언덕에 용병단이 숨어 있곤 하지."}},
            {30, {"에티즈 평원 동쪽에서 용병단 둘이 맞붙었다는 이야기를 들었네.", "에티즈 평원 근방은 숨을 곳이 없어 정면으로 싸울 수밖에 없지."}},
            {31, {"튀베르성 근방 강가에서 싸움이 자주 난다네.", "튀베르성으로 가는 다리목을 지키는 용병단이 있다더군."}},
            {32, {"바람 언덕 아래 길목은 바람 때문에 화살이 빗나간다지.", "바람 언덕 근방에서 도적들이 나그네를 노린다네."}},
            {33, {"클라노드 근방 눈 덮인 고개에서 용병단이 길을 막곤 하지.", "클라노드에서 얼음 고개로 가는 길은 한겨울엔 위험하다네."}},
            {34, {"히엔성 북쪽 숲길에서 요즘 수상한 자들이 보인다더군.", "히엔성 근방 숲에는 사냥꾼들도 잘 들어가지 않는다네."}},
            {35, {"세레스는 사막 한가운데의 도시야. 고렘과 사이클롭스를 다루는 길드가 있지.", "세레스의 향신료는 비싸게 팔린다네."}},
            {36, {"훈트발룬은 북쪽 끝의 요새 도시야. 드래곤을 길들이는 자들이 있다는군.", "훈트발룬의 겨울은 길고 혹독하다네."}},
        }},
        {".\\Data\\T-Job.tlk", "ID", 0, 10, {
            {0, {"배달 일이라면 기한을 지키는 게 제일이지. 늦으면 보수가 반으로 줄어든다오.", "편지 한 장이라도 제때 가야 값어치가 있는 법이오."}},
            {1, {"짐수레를 끌고 가는 용병단은 도적들의 좋은 먹잇감이지. 조심하시오.", "수송 의뢰라면 수레를 지키는 게 전부요. 수레를 잃으면 끝이지."}},
            {2, {"호위 의뢰라... 지키는 사람이 다치면 아무 소용 없소.", "호위받는 사람을 노리는 자객이 있다는 소문이 있소."}},
            {3, {"<상대용병단>과 싸운다고? 그들은 보통내기가 아니오.", "<상대용병단>을 <용병단위치> 쪽에서 봤다는 사람이 있소."}},
            {4, {"<상대용병단> 대장의 목에 현상금이 걸렸다더군.", "현상금 사냥이라... <상대용병단>이 가만히 있지 않을 거요."}},
            {5, {"정찰을 간다고? 눈에 띄지 않게 움직이는 게 중요하지.", "요즘 그쪽 지방에 낯선 병사들이 보인다는 소문이오."}},
            {6, {"성을 치려면 포병이 있어야 하오. 성벽은 칼로 무너지지 않지.", "공성전이라니, 이번엔 큰 싸움이 되겠구려."}},
            {7, {"성을 지키는 싸움은 버티는 쪽이 이기는 법이오.", "성이 포위당했다는 소식에 상인들이 모두 발길을 끊었소."}},
            {8, {"마을을 친다고? 마을 사람들은 다치지 않게 해 주시오.", "그 마을에는 수비대가 제법 있다고 들었소."}},
            {9, {"마을을 지켜 준다니 고맙소. 놈들은 밤에 올 거요.", "그 마을 사람들이 용병을 애타게 기다린다오."}},
            {10, {"구하기 힘든 물건이라면 프로테츠 상점에 가 보시오. 없는 게 없다오.", "물건값이 요즘 많이 올랐소. 의뢰인이 넉넉히 쳐주면 좋겠구려."}},
        }},
        {".\\Data\\T-Step.tlk", "STEP", 0, 19, {
            {0, {"요즘 소로스 평야에 도적떼가 나타난다더군.", "새로 생긴 용병단이 있다던데, 아직 이름을 아는 사람이 없다네."}},
            {1, {"소로스 평야를 지킨 레이반 용병단 이야기를 들었나?", "레이반이라는 젊은 단장이 제법이라던데."}},
            {2, {"에드란 길드에 큰 의뢰가 들어왔다는 소문이 있네.", "히엔성 성주님이 레이반 용병단을 칭찬하셨다더군."}},
            {3, {"에드란 주점 주인이 믿을 만한 용병을 찾고 있다네.", "요즘 북쪽 훈트발룬으로 가는 귀족들이 많아졌어."}},
            {4, {"브로만 성의 성주님이 오래 앓고 계신다더군.", "히엔성의 기사 메르큐스가 자주 성 밖으로 나간다는 소문이야."}},
            {5, {"벨라스에서 오는 상인이 뚝 끊겼어. 무슨 일이 있는 게 분명해.", "스콜피온 도적단이 어느 마을을 통째로 차지했다는 소문이야."}},
            {6, {"벨라스로 간 용병들이 돌아오지 않는다네.", "<직업출현도시명> 길드에서 <직업명> 병사를 구할 수 있다더군."}},
            {7, {"벨라스 사람들은 자기들을 구해 줄 용병단을 기다린다네.", "벨라스 도적단 뒤에 어느 성의 높으신 분이 있다는 소문이 있어."}},
            {8, {"브로만 성의 집사 볼타가 용병들을 끌어모으고 있다네.", "<용병대기장소> 길드에 쓸 만한 용병이 있다네. 이름이... <용병이름>, 그래, 그 사람이야."}},
            {9, {"브로만 성에서 레이반 용병단을 찾는 전령이 돌아다닌다네.", "볼타가 큰돈을 걸고 용병을 구한다는 소문이야."}},
            {10, {"브로만 성과 히엔성 사이가 요즘 심상치 않다네.", "브로만 성 성주님의 모습을 본 사람이 아무도 없다더군."}},
            {11, {"티모스 마을에 로슈라는 사내가 숨어 산다는 이야기를 들었네.", "볼타의 부하들이 누군가를 찾아 클라노드를 뒤지고 있다는군."}},
            {12, {"프로테츠에 볼타의 비밀을 아는 자가 나타났다는 소문이야.", "<직업출현도시명>에 가면 <직업레벨>등급 <직업명> 병사를 살 수 있다네."}},
            {13, {"가라이어라는 거인 전사가 레이반 용병단을 쫓는다는군.", "에뮈즈와 오즈본 마을에 무시무시한 철퇴 전사가 나타났다네."}},
            {14, {"훈트발룬의 감옥은 한번 들어가면 살아 나오기 힘들다더군.", "볼타의 병사들이 북쪽 길을 오간다는 소문이야."}},
            {15, {"훈트발룬 수비대가 누군가에게 매수당했다는 소문이 있네.", "북쪽으로 가는 길에 병사들이 부쩍 늘었어."}},
            {16, {"볼타가 히엔성을 노린다는 소문이 파다하네.", "<다른용병단>이 볼타에게 고용됐다는 말이 있어."}},
            {17, {"가라이어 같은 싸움꾼도 볼타에게는 쓰고 버리는 칼일 뿐이라더군.", "브로만 성 지하 감옥에 누군가 갇혀 있다는 이야기가 있어."}},
            {18, {"볼타가 브로만 성에 병력을 모으고 있다네.", "히엔성 기사단이 움직일 채비를 한다는군."}},
            {19, {"레이반 용병단의 이름을 모르는 사람은 이제 없을 걸세.", "<다른용병단>도 레이반 용병단에게는 길을 비킨다더군."}},
        }},
        {".\\Data\\T-Pub.tlk", "ID", 0, 9, {
            {0, {"올해는 비가 적어서 걱정이라오.", "우리 집 둘째가 용병이 되겠다고 난리라오. 말려야 할지...", "요즘 밀값이 너무 올랐어."}},
            {1, {"히엔성 축제가 곧 열린다던데, 가 보셨소?", "사원 사제님 말씀이 올겨울은 길 거라는군.",
                 "길에서 다른 용병단을 만나면 조심하시오. 통행료를 뜯는 놈들이 많다오."}},
            {2, {"누가 귀한 물건을 구한다더군. 값은 넉넉히 쳐준다나.", "상점마다 들어오는 물건이 달라. 필요한 게 있으면 여러 곳을 돌아보시오."}},
            {3, {"요즘은 별다른 소문이 없네. 한잔하고 가게.", "소문이란 게 매일 새로 생기는 건 아니지. 다음에 또 들르게.",
                 "길드에 가 보게. 새 의뢰가 들어왔을지도 몰라.", "용병은 명성이 전부야. 의뢰를 하나씩 해내다 보면 사람들이 알아서 찾아오지."}},
            {4, {"주점은 언제나 열려 있다네.", "오늘은 손님이 많군."}},
            {5, {"이제 더 할 이야기가 없구려. 다음에 또 오시오.", "오늘은 말을 너무 많이 했소. 목이 마르구려."}},
            {6, {"<상대용병단> 녀석들이 요즘 <용병단위치> 근처에서 보인다던데.", "그 용병단 대장은 부하들을 방패로 쓴다는 고약한 소문이 있소."}},
            {7, {"술은 외상이 안 되네.", "싸움은 밖에서 하게."}},
            {8, {"이 집 맥주는 히엔성에서 떼어 온다네.", "비 오는 날엔 손님이 늘지."}},
            {9, {"문 닫을 시간이네.", "내일 또 오게."}},
        }},
    };
    return tables;
}

// The tags the rumour tables fill in.
constexpr std::string_view kTags[] = {"용병대기장소", "용병이름", "통솔가능직업", "의뢰대기장소", "의뢰명", "의뢰종류", "의뢰지",
                                      "의뢰장소", "직업명", "직업레벨", "직업출현도시명", "용병단", "상대용병단", "용병단위치", "다른용병단"};

// Turns one table into the text of its file, a heading followed by each selector and its lines.
// Company 1 becomes ID = 1 and then its two quoted lines, each indented by four spaces.
std::vector<std::string> TableLines(const Table& t) {
    const std::string path = t.path;
    // The heading shows only the file name, so .\Data\T-Job.tlk gives T-Job.tlk. A path without a
    // backslash would be kept whole, because npos + 1 wraps round to 0. The heading contains the
    // selector word itself, so it has to be a comment; read as data it would count as a selection.
    std::vector<std::string> out{"; " + path.substr(path.rfind('\\') + 1) + ": " + t.selector + " = n, then the lines of n"};
    for (const Entry& e : t.entries) {
        // The selector must come before its lines, since a reader files each string under the
        // number it saw last.
        out.push_back(std::string(t.selector) + " = " + std::to_string(e.number));
        for (const char* line : e.lines) out.push_back("    \"" + std::string(line) + "\"");
    }
    return out;
}

// The lines by selector number, read by the talk-table rules (T-Step.tlk selects with STEP, the
// others with ID or NAME); false on a scanning error.
bool ReadTable(const Table& t, const std::string& text, std::map<int, std::vector<std::string>>& out) {
    // One pass over the text: a keyword changes the current number, a string is filed under it,
    // and other tokens are passed over. If scanning fails, out keeps what was collected up to that
    // point.
    BTokenizer scanner;
    scanner.SetText(text);
    // The string_view makes this compare characters; two plain char pointers would be compared by
    // address.
    if (std::string_view(t.selector) == "STEP") {
        scanner.AddKeyword("STEP", 1);
    } else {
        // Both words get the same number, and the loop below looks only at the token's kind, so ID
        // and NAME select alike.
        scanner.AddKeyword("ID", 1);
        scanner.AddKeyword("NAME", 1);
    }
    // Strings ahead of the first selector are filed under 0. In T-Team.tlk, which starts at 1,
    // they show up as stray lines; in the other tables they simply join the lines of number 0.
    int selected = 0;
    BToken token;
    for (;;) {
        if (!scanner.NextToken(token)) return false;
        // Reaching the end of the text is the only way out with success.
        if (token.kind == BToken::Delimiter && token.sub == BToken::EndOfText) return true;
        if (token.IsCommentStart()) {
            // Drops the rest of the line, so that selector words or quoted text inside a comment
            // are not taken for data.
            scanner.SkipLine();
        } else if (token.kind == BToken::Keyword) {
            BToken skipped, number;
            // The token after the keyword is dropped without a look at what it is. For ID = 7 that
            // is the equals sign, and the 7 is read as the number.
            if (!scanner.NextToken(skipped) || !scanner.NextToken(number)) return false;
            // The number holds until the next keyword, so a selector that appears twice adds to
            // one list instead of starting it again.
            selected = TokenToInt(number.text);
        } else if (token.kind == BToken::String) {
            // The map gains an entry only when a string arrives. A selector with no lines under it
            // therefore leaves no trace here; the range loop in CheckRumourArea is what catches a
            // missing number.
            out[selected].push_back(token.text);
        }
    }
}

}  // namespace

void WriteRumourArea(Kit& kit) {
    for (const Table& t : Tables()) kit.Text(t.path, TableLines(t));
}

// The pub of a new game at every fame level: each ask brings a line, its tags all filled.
static void CheckPubTalk(Checker& check) {
    // The result is empty on success and otherwise names the file to blame in the report. Without
    // a started game the check stops here, as the talk below draws on the game's state.
    const std::string bad = StartSampleGame();
    if (!check.Expect(bad.empty(), bad, "a new game cannot start: the file does not load")) return;
    // Starts from an empty database, so nothing loaded earlier can hide a table that is missing
    // now.
    g_RumorDB = BRumorDB();
    if (!check.Expect(g_RumorDB.LoadAll() == 1, ".\\Data\\T-Pub.tlk", "the rumour tables do not all load")) return;
    for (int level = 0; level < BRumorDB::kStepTables; ++level) {
        // Puts the player at the level's multiple of FAME_STEP: level 0 gives no fame and level 3
        // gives three steps.
        g_Player.fame = level * FAME_STEP;
        // The town is the same at each level, so this part tries the talk of the start town only.
        g_RumorDB.SetTown(kStartTown);
        // Twelve rounds, each asking for a rumour and for townsfolk talk, give up to 24 texts per
        // level, so that more than one of the possible lines gets a chance to come up.
        for (int n = 0; n < 12; ++n) {
            std::string rumour, speaker, talk;
            // The second call is made only if the first succeeded, and both must succeed for the
            // round to count.
            const bool made = g_RumorDB.MakePubRumor(rumour) == 1 && g_RumorDB.MakeTownsfolkTalk(speaker, talk) == 1;
            const std::string where = "at fame level " + std::to_string(level);
            // Silence ends the pub check at once, while an open tag is only reported and the
            // rounds go on.
            if (!check.Expect(made, ".\\Data\\T-Pub.tlk", where + " the pub has nothing to say")) return;
            // Tags are written in angle brackets, so a remaining opening bracket means one was not
            // replaced. It follows that no line may use that character as ordinary text.
            for (const std::string& line : {rumour, talk})
                check.Expect(line.find('<') == std::string::npos, ".\\Data\\T-Pub.tlk", where + ": a tag left open in " + line);
        }
    }
    g_RumorDB = BRumorDB();
}

// The pub is tried first through the global database, as the game uses it, and then each file is
// examined by itself. A failure in the first part does not hold back the second.
void CheckRumourArea(Checker& check) {
    CheckPubTalk(check);
    const std::vector<Table>& tables = Tables();
    for (size_t group = 0; group < tables.size(); ++group) {
        const Table& t = tables[group];
        std::vector<uint8_t> raw;
        // A file that cannot be read is passed over, so the remaining tables still get checked.
        if (!check.Read(t.path, raw)) continue;
        const std::string text(raw.begin(), raw.end());
        // A new database for each file, so lines from one group cannot stand in for those of
        // another.
        BRumorDB rumours;
        if (!check.Expect(rumours.LoadGroupText(static_cast<int>(group), text) == 1, t.path, "the talk table does not load")) continue;
        const std::vector<BRumorDB::Table>& loaded = rumours.GetGroup(static_cast<int>(group));
        // The loaded tables are indexed from 0. Company 1 is therefore at index 0 and company 22
        // at index 21, while town 36 is at index 36. Without the offset company 22 would be sought
        // at index 22, and the lines of company 1 would never be looked at.
        const int offset = group == BRumorDB::kTeam ? 1 : 0;  // companies are numbered from 1
        for (int n = t.first; n <= t.last; ++n) {
            const int index = n - offset;
            // The bounds are tested before the element is touched. A number beyond the end of the
            // loaded group and one with an empty list give the same report.
            const bool has = index >= 0 && index < static_cast<int>(loaded.size()) && !loaded[static_cast<size_t>(index)].empty();
            if (!check.Expect(has, t.path, std::string(t.selector) + " " + std::to_string(n) + " has no lines")) continue;
            for (const std::string& line : loaded[static_cast<size_t>(index)]) {
                // An empty line is singled out first, as it holds no tags to find fault with. An
                // empty problem means the line passed.
                const std::string problem = line.empty() ? "an empty line" : TagProblem(line, kTags);
                check.Expect(problem.empty(), t.path, std::string(t.selector) + " " + std::to_string(n) + ": " + problem);
            }
        }
        std::map<int, std::vector<std::string>> lines;
        // If the text does not scan to its end, the search for stray numbers is left out for this
        // table.
        if (!ReadTable(t, text, lines)) continue;
        // Gives one report per number, not per line: ID = 37 with three lines in T-Town.tlk, whose
        // range ends at 36, is reported once.
        for (const auto& [n, unused] : lines)
            check.Expect(n >= t.first && n <= t.last, t.path, "lines for " + std::to_string(n) + ", which the game never looks up");
    }
}
