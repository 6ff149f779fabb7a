unit Main;

interface

uses
  Windows, Classes, Controls, Forms, Grids, DBGrids, DB, DBTables, DBAccess, VRX, MemDS, VRXError;

type
  TfrmMain = class(TForm)
    grdItems: TDBGrid;
    dsItems: TDataSource;
    qryItems: TVRXQuery;
    procedure FormCreate(Sender: TObject);
  end;

var
  frmMain: TfrmMain;

implementation

uses
  ShopData, Orders;

{$R *.dfm}

procedure TfrmMain.FormCreate(Sender: TObject);
begin
  qryItems.Open;
end;

end.
