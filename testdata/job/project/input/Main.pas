unit Main;

interface

uses
  Windows, Classes, Controls, Forms, Grids, DBGrids, DB, DBTables;

type
  TfrmMain = class(TForm)
    grdItems: TDBGrid;
    dsItems: TDataSource;
    qryItems: TQuery;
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
